/*
 * Inspects and reads files named by Windows paths: each path is mapped through Drives to a local
 * path, and plain POSIX calls do the work on it. entry_attributes and open_for_reading never
 * follow a link at the last name. final_path_of goes the other way, from an open descriptor back
 * to a Windows path, and metadata_of and read_at_most act on a descriptor the caller keeps.
 */
#include "platform/drives/drive_files.h"

#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion::drives {

namespace {

    constexpr std::size_t read_chunk = 64 * 1024;

}

EntryAttributes entry_attributes(Drives& drives, std::string_view windows_path)
{
    auto const local = drives.local_path(windows_path);
    struct stat info { };
    // lstat reports a link itself, never its target.
    if (!local || ::lstat(local->c_str(), &info) != 0)
        return EntryAttributes::Invalid;
    if (S_ISLNK(info.st_mode))
        return EntryAttributes::Link;
    return S_ISDIR(info.st_mode) ? EntryAttributes::Folder : EntryAttributes::File;
}

std::optional<UniqueFd> open_for_reading(Drives& drives, std::string_view windows_path)
{
    auto const local = drives.local_path(windows_path);
    if (!local)
        return std::nullopt;
    // O_NOFOLLOW makes the open fail on a link at the last name; O_NONBLOCK keeps a FIFO without a
    // writer from blocking the open.
    UniqueFd file(::open(local->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.is_open())
        return std::nullopt;
    return file;
}

FinalPath final_path_of(Drives& drives, int file)
{
    std::array<char, PATH_MAX + 1> buffer {};
    std::string const link = "/proc/self/fd/" + std::to_string(file);
    // readlink does not add a terminator; a length that fills the whole buffer may be cut short,
    // so it counts as unavailable.
    ssize_t const length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    auto windows = drives.windows_path(std::string(buffer.data(), static_cast<std::size_t>(length)));
    if (!windows)
        return { FinalPathStatus::NotOnDrive, {} };
    return { FinalPathStatus::Ok, std::move(*windows) };
}

std::optional<OpenFileMetadata> metadata_of(int file)
{
    struct stat info { };
    if (::fstat(file, &info) != 0)
        return std::nullopt;
    return OpenFileMetadata { static_cast<std::uint64_t>(info.st_size), S_ISREG(info.st_mode) };
}

std::optional<std::string> read_at_most(int file, std::size_t max_bytes)
{
    std::string bytes;
    while (bytes.size() < max_bytes) {
        std::size_t const start = bytes.size();
        // At most 64 KiB per read: with max_bytes of 100 KiB the first read asks for 64 KiB and
        // the next for 36 KiB.
        bytes.resize(start + std::min(read_chunk, max_bytes - start));
        ssize_t const count = ::read(file, bytes.data() + start, bytes.size() - start);
        // An interrupted read is tried again after the unused space is dropped.
        if (count < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (count < 0)
            return std::nullopt;
        bytes.resize(start + static_cast<std::size_t>(count));
        // Zero bytes is end of file; a short read just goes round again.
        if (count == 0)
            break;
    }
    return bytes;
}

}
