#pragma once

// Writing a file whole: a reader finds the old file or the new one, never a part of it. Writers of
// one file are kept apart by their owner.

#include "platform/files/files.h"

namespace kavrion::files {

// The step that failed, for owners whose texts tell them apart.
enum class ReplaceStep : std::uint8_t {
    OpenTemporary, // clearing a stale temporary or creating it afresh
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
    // Where the bytes go first, in the file's folder; empty: the file's ".tmp" sibling.
    std::filesystem::path temporary;
};

std::filesystem::path temporary_sibling(std::filesystem::path const& path);

// The first step, on its own for owners that check something between the steps: whatever is at
// the temporary name (a file left by an interrupted save, or a link) is removed, never followed; the
// temporary is made afresh, so neither a mode nor a link planted meanwhile carries over, and gets
// all of bytes, flushed. A folder at that name is not ours to remove: the step fails. A failed step
// leaves no temporary.
std::optional<ReplaceFailure> write_temporary(
    Files& files, std::filesystem::path const& temporary, std::string_view bytes, mode_t mode);

// Writes the temporary, renames it over the file and flushes the folder; a failure removes the
// temporary. Nothing on success.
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
