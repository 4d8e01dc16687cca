#include "common/files.h"

#include "common/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion {

namespace {

    std::error_code last_error() { return { errno, std::generic_category() }; }

    FileReadStatus status_of_open_failure(int error)
    {
        switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileReadStatus::Missing;
        case ELOOP:
        case EISDIR:
        case ENXIO:
            return FileReadStatus::NotRegularFile;
        default:
            return FileReadStatus::Failed;
        }
    }

    bool write_all(int fd, std::string_view bytes)
    {
        while (!bytes.empty()) {
            ssize_t written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            // A write that takes nothing would loop for ever: it counts as a failure.
            if (written <= 0) {
                if (written == 0)
                    errno = EIO;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    void sync_folder(std::filesystem::path const& folder)
    {
        UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.is_open())
            ::fsync(fd.get());
    }

}

FileRead read_file_bounded(std::filesystem::path const& path, std::size_t max_bytes, FileLinks links)
{
    // O_NONBLOCK keeps a planted pipe from stalling the open; it changes nothing for regular files.
    int const follow = links == FileLinks::Follow ? 0 : O_NOFOLLOW;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | follow | O_NONBLOCK | O_CLOEXEC));
    if (!fd.is_open())
        return { status_of_open_failure(errno), {} };

    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        return { FileReadStatus::Failed, {} };
    if (!S_ISREG(info.st_mode))
        return { FileReadStatus::NotRegularFile, {} };
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes)
        return { FileReadStatus::TooLarge, {} };

    // The file may grow between fstat and read: read one byte past the limit to notice.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > max_bytes)
                return { FileReadStatus::TooLarge, {} };
            bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
        }
        ssize_t count = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return { FileReadStatus::Failed, {} };
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    if (filled > max_bytes)
        return { FileReadStatus::TooLarge, {} };
    bytes.resize(filled);
    return { FileReadStatus::Ok, std::move(bytes) };
}

std::filesystem::path temporary_sibling(std::filesystem::path const& path)
{
    auto sibling = path;
    sibling += ".tmp";
    return sibling;
}

std::error_code replace_file_atomically(std::filesystem::path const& path, std::string_view bytes, mode_t mode)
{
    auto const failure = replace_file_atomically_in_steps(path, bytes, mode);
    return failure ? failure->error : std::error_code();
}

std::optional<ReplaceFailure> replace_file_atomically_in_steps(
    std::filesystem::path const& path, std::string_view bytes, mode_t mode)
{
    auto const temporary = temporary_sibling(path);
    // A stale sibling (a file left by an interrupted save, or a link) goes first; unlink never follows
    // a link. The sibling is then made afresh, so neither its mode nor a link planted meanwhile carries
    // over. A folder at that name is not ours to remove: the save fails.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
        return ReplaceFailure { ReplaceStep::OpenTemporary, last_error() };
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.is_open())
        return ReplaceFailure { ReplaceStep::OpenTemporary, last_error() };

    std::optional<ReplaceFailure> failure;
    if (::fchmod(fd.get(), mode) != 0 || !write_all(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        failure = ReplaceFailure { ReplaceStep::Write, last_error() };
    if (::close(fd.release()) != 0 && !failure)
        failure = ReplaceFailure { ReplaceStep::Write, last_error() };
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0)
        failure = ReplaceFailure { ReplaceStep::Move, last_error() };
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    sync_folder(path.parent_path());
    return std::nullopt;
}

std::error_code write_file_flushed(std::filesystem::path const& path, std::string_view bytes, mode_t mode)
{
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.is_open())
        return last_error();
    if (!write_all(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        return last_error();
    if (::close(fd.release()) != 0)
        return last_error();
    return {};
}

}
