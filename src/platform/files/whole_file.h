#pragma once

// Writing a file whole: a reader finds the old file or the new one, never a part of it. Each write
// goes through a temporary of its own, so writers of one file never write into each other's.

#include "platform/files/files.h"

namespace kavrion::files {

// The step that failed, for owners whose texts tell them apart.
enum class ReplaceStep : std::uint8_t {
    OpenTemporary, // creating the temporary
    Write, // writing or flushing the temporary
    Move, // renaming the temporary over the file
    Link, // giving the temporary the new file's name: std::errc::file_exists when something is there
};

struct ReplaceFailure {
    ReplaceStep step;
    std::error_code error;
};

struct WriteOptions {
    mode_t mode = 0600; // exactly, whatever the umask
    // Where stale temporaries of the file are cleared (remove_stale_temporaries_of).
    FolderOwner folder = FolderOwner::Program;
};

// The first step, on its own for owners that check something between the steps: the temporary is
// created new (anything at its name, a link included, fails the step and stays as it is, for it may
// be another writer's), so neither a mode nor a link planted before carries over, and gets all of
// bytes, flushed. A failed step leaves no temporary of its own.
std::optional<ReplaceFailure> write_temporary(
    Files& files, std::filesystem::path const& temporary, std::string_view bytes, mode_t mode);

// The last step, on its own for owners that check something after write_temporary: renames the
// temporary over the file and flushes the folder. A failed rename removes the temporary.
[[nodiscard]] std::error_code move_temporary(
    Files& files, std::filesystem::path const& temporary, std::filesystem::path const& path);

// Removes the file's stale temporaries (remove_stale_temporaries_of), writes a temporary of its own
// (own_temporary), renames it over the file and flushes the folder; a failure removes the temporary.
// Nothing on success.
[[nodiscard]] std::optional<ReplaceFailure> replace_file(
    Files& files, std::filesystem::path const& path, std::string_view bytes, WriteOptions const& options = {});

// The same for a file that must not exist yet: the temporary is linked to the file's name, which
// fails when anything (a link included) is there, and then removed, so an existing file is never
// replaced.
[[nodiscard]] std::optional<ReplaceFailure> create_file(
    Files& files, std::filesystem::path const& path, std::string_view bytes, WriteOptions const& options = {});

// Creates the file or empties it (never through a link), writes all of bytes and flushes them. For
// files that are found by their presence or that sit in a folder swapped in whole later: a failure
// may leave the file partly written.
[[nodiscard]] std::error_code write_file_flushed(
    Files& files, std::filesystem::path const& path, std::string_view bytes, mode_t mode = 0600);

}
