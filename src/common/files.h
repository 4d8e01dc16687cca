#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>

namespace kavrion {

enum class FileReadStatus {
    Ok,
    Missing, // nothing at the path
    NotRegularFile, // a folder, a link, a device or a pipe where a file is expected
    TooLarge, // more bytes than the caller's limit
    Failed, // any other failure of the system
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Failed;
    std::string bytes;

    bool ok() const { return status == FileReadStatus::Ok; }
};

// Whether a read goes through a link at the path to what it names.
enum class FileLinks : std::uint8_t { Refuse, Follow };

// Reads a whole regular file of at most max_bytes. Links are not followed unless the owner of the
// file asks for it, and nothing but a regular file is read, so a planted folder or pipe cannot
// stall the read.
FileRead read_file_bounded(
    std::filesystem::path const& path, std::size_t max_bytes, FileLinks links = FileLinks::Refuse);

// The step of an atomic replace that failed, for owners whose texts tell them apart.
enum class ReplaceStep : std::uint8_t {
    OpenTemporary,
    Write, // writing or flushing the temporary file
    Move,
};

struct ReplaceFailure {
    ReplaceStep step;
    std::error_code error;
};

// Writes bytes to a ".tmp" sibling, flushes it, renames it over the target and flushes the folder,
// so a reader sees the old file or the new one, never a half-written one. A stale sibling that is a
// file or a link is removed first, never followed; the new file gets exactly `mode`. Writers of one
// file are kept apart by their owner.
[[nodiscard]] std::error_code replace_file_atomically(
    std::filesystem::path const& path, std::string_view bytes, mode_t mode = 0600);
// The same, telling which step failed; nothing on success.
[[nodiscard]] std::optional<ReplaceFailure> replace_file_atomically_in_steps(
    std::filesystem::path const& path, std::string_view bytes, mode_t mode = 0600);

std::filesystem::path temporary_sibling(std::filesystem::path const& path);

// Creates the file or truncates it (never through a link), writes all of bytes and flushes them to
// the disk. For files inside a folder that is swapped in whole later: a failure may leave the file
// partly written.
[[nodiscard]] std::error_code write_file_flushed(
    std::filesystem::path const& path, std::string_view bytes, mode_t mode = 0600);

}
