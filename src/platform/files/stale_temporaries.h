#pragma once

// What stopped writers left, told by one rule and swept. A name whose writer can be judged here, one
// of this process namespace on this machine since its boot, is stale once that writer has ended: a
// process that runs under the writer's id (the writer, or a later process given its id) keeps it
// until it ends too. Every other name of the pattern may be a running writer's: one of another
// namespace (a container or sandbox sharing the folder), of another machine (a home shared over the
// network) or of an earlier boot, or a name that tells no such writer (a card's, as its format gives
// it, and earlier versions'). Such a file, written in moments, is stale once older than any write
// of a file takes (temporary_lifetime); such a folder, which may take long to fill, stays.

#include "platform/files/temporary_names.h"

#include <chrono>

namespace kavrion::files {

// A temporary file whose writer cannot be judged here is a leftover once older than this: no write
// of a file takes that long.
inline constexpr std::chrono::minutes temporary_lifetime { 1 };

// Whether what is at `name` in a folder is what a stopped writer of the pattern left. In a folder of
// the user's only what the writer makes (a regular file, or a folder) of this user's is taken for it;
// in one of the program's own anything at such a name is, but a folder where a file was made.
bool is_stale_temporary(
    std::string_view name, EntryStatus const& status, TemporaryPattern const& pattern, FolderOwner owner);

// Removes what stopped writers of the pattern left in the folder. A folder of the user's is swept
// wherever the links to it lead; one of the program's own is not swept when it is a link. No link
// met inside is ever gone through.
void remove_stale_temporaries(
    Files& files, std::filesystem::path const& folder, TemporaryPattern const& pattern, FolderOwner owner);

// The same for the temporaries of the file at `path`, beside it.
void remove_stale_temporaries_of(Files& files, std::filesystem::path const& path, FolderOwner owner);

}
