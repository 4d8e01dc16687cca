#pragma once

// What stopped writers left, told by one rule and swept. A name of this scheme is stale when its
// writer ran in this process namespace on this machine since its boot and has ended: a writer in
// another namespace (another container or sandbox sharing the folder) or on another machine (a home
// shared over the network) cannot be judged here and its names stay, and a process that runs under
// the writer's id (the writer, or a later process given its id) keeps them until it ends too. Names
// that tell no machine (a card's, as its format gives it, and earlier versions') are judged by their
// age where the write is over in moments, and stay otherwise.

#include "platform/files/temporary_names.h"

#include <chrono>

namespace kavrion::files {

// A temporary beside a file, or a card's, told by its age is a leftover once older than this: no
// write takes that long.
inline constexpr std::chrono::minutes temporary_lifetime { 1 };

// Whether the writer of that mark is gone.
bool writer_is_gone(WriterMark const& writer);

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
