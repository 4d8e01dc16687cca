#pragma once

// The names writers give what they make before it is whole. Each carries its writer's process id,
// and a file's a random part, so that no other writer ever holds it (two clients of one user may
// write the same file at once), and what a stopped writer left can be told from a name in use.

#include "platform/files/files.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace kavrion::files {

// A file's temporary older than this is a leftover: no write takes that long.
inline constexpr std::chrono::minutes temporary_lifetime { 1 };

// A new name of this writer's own beside the file: "<name>.<pid>-<16 hexadecimal digits>.tmp".
// None when the system gives no random bytes.
std::optional<std::filesystem::path> own_temporary(std::filesystem::path const& path);

// Whether `name` is a temporary of the file named `file_name`: one of own_temporary's names, or the
// ".tmp" sibling that earlier versions wrote through.
bool is_temporary_of(std::string_view name, std::string_view file_name);

// Removes what stopped writes of the file left beside it: own_temporary's names older than
// temporary_lifetime and the ".tmp" sibling, which no writer holds any more. A folder at such a name
// is no writer's and stays. In a folder of the user's the sweep reaches the folder whatever links
// lead there and removes only regular files; in one of the program's own nothing is removed when the
// folder is a link.
void remove_stale_temporaries(Files& files, std::filesystem::path const& path, FolderOwner owner);

// The process id written in decimal; none for anything else (a leading zero, a sign, too large).
std::optional<pid_t> process_id(std::string_view digits);

// True when no process of that id runs: a name that carries it is a leftover. A process of another
// user still runs.
bool process_has_ended(pid_t id);

}
