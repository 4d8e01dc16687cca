/*
 * Opens, creates and reads regular files, checking the type on the opened descriptor.
 * open_regular_file is the base. create_new_file adds exclusive creation and an explicit mode, and
 * read_file_bounded adds a size limit and maps open errors to FileReadStatus.
 */
#include "platform/files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion::files {

namespace {

    FileReadStatus status_of_open_failure(std::error_code error)
    {
        // Checked before the switch because its EPROTOTYPE value would otherwise fall to
        // OpenFailed.
        if (error == not_a_regular_file())
            return FileReadStatus::NotRegularFile;
        switch (error.value()) {
        case ENOENT:
        case ENOTDIR:
            return FileReadStatus::Missing;
        // ELOOP comes from O_NOFOLLOW meeting a link. ENXIO comes from opening without waiting,
        // for example a write-only pipe with no reader.
        case ELOOP:
        case EISDIR:
        case ENXIO:
            return FileReadStatus::NotRegularFile;
        default:
            return FileReadStatus::OpenFailed;
        }
    }

}

std::error_code not_a_regular_file() { return std::make_error_code(std::errc::wrong_protocol_type); }

std::error_code last_error() { return { errno, std::generic_category() }; }

OpenedFile open_regular_file(std::filesystem::path const& path, int flags, mode_t mode, FileLinks links)
{
    int const follow = links == FileLinks::Follow ? 0 : O_NOFOLLOW;
    UniqueFd file(::open(path.c_str(), flags | follow | O_NONBLOCK | O_CLOEXEC, mode));
    if (!file.is_open())
        return { {}, last_error() };
    struct stat info { };
    // fstat on the descriptor checks what was actually opened, not what the path named a moment
    // earlier.
    if (::fstat(file.get(), &info) != 0)
        return { {}, last_error() };
    if (!S_ISREG(info.st_mode))
        return { {}, not_a_regular_file() };
    return { std::move(file), {} };
}

std::error_code give_mode(int file, mode_t mode)
{
    if (::fchmod(file, mode) != 0)
        return last_error();
    return {};
}

OpenedFile create_new_file(std::filesystem::path const& path, mode_t mode, GiveMode const& give)
{
    auto opened = open_regular_file(path, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (opened.error)
        return opened;
    if (auto const error = give(opened.file.get(), mode)) {
        // The descriptor is closed and the new file unlinked, so the error return leaves no file
        // behind.
        opened.file.reset();
        (void)::unlink(path.c_str());
        return { {}, error };
    }
    return opened;
}

FileRead read_file_bounded(std::filesystem::path const& path, std::size_t max_bytes, FileLinks links)
{
    auto const opened = open_regular_file(path, O_RDONLY, 0, links);
    if (opened.error)
        return { status_of_open_failure(opened.error), {} };
    int const fd = opened.file.get();

    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return { FileReadStatus::ReadFailed, {} };
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes)
        return { FileReadStatus::TooLarge, {} };

    // The file may grow between fstat and read: read one byte past the limit to notice.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    // Example with max_bytes 100: st_size 10 gives an 11-byte buffer. A file that grew to 30 fills
    // 11, grows the buffer to 22 and then 44, and ends Ok at 30. A file that reaches 101 fills a
    // 101-byte buffer and is TooLarge.
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > max_bytes)
                return { FileReadStatus::TooLarge, {} };
            bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
        }
        ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return { FileReadStatus::ReadFailed, {} };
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

}
