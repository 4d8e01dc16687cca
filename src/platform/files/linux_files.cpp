/*
 * Implements Files for Linux with direct system calls, turning errno into std::error_code through
 * last_error. Reads and creates go through the regular_file helpers; listing and tree removal go
 * through the folder descriptor helpers, so links inside are not followed. Several calls take an
 * empty path as the current folder, and removals count an entry that is already missing as
 * success.
 */
#include "platform/files/linux_files.h"

#include "common/write_all.h"
#include "platform/files/folder_descriptor.h"
#include "platform/files/regular_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion::files {

namespace {

    constexpr mode_t private_folder_mode = 0700;

    struct FreeText {
        void operator()(char* text) const { std::free(text); }
    };

    bool is_folder(std::filesystem::path const& path)
    {
        struct stat info { };
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    bool is_link(std::filesystem::path const& path)
    {
        struct stat info { };
        return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }

    // Joins seconds and nanoseconds, then casts to the clock's tick: tv_sec 10 and tv_nsec
    // 500000000 give 10.5 s.
    std::chrono::system_clock::time_point modified_at(struct stat const& info)
    {
        auto const since = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
    }

}

EntryStatus LinuxFiles::status(std::filesystem::path const& path)
{
    struct stat info { };
    // lstat reports a link as Other rather than as its target. ENOENT, or ENOTDIR for a file in
    // the path, means Missing; any other failure means Unreadable.
    if (::lstat(path.c_str(), &info) != 0)
        return { errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Unreadable, 0 };
    bool const owned = info.st_uid == ::geteuid();
    auto const modified = modified_at(info);
    if (S_ISREG(info.st_mode))
        return { EntryKind::File, static_cast<std::uint64_t>(info.st_size), owned, modified };
    return { S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other, 0, owned, modified };
}

std::optional<std::vector<std::string>> LinuxFiles::list(std::filesystem::path const& folder)
{
    // A link at the folder itself fails the open, so no listing goes through a link.
    auto const opened = open_folder_unfollowed(folder);
    if (!opened.is_open())
        return std::nullopt;
    return folder_names(opened.get());
}

std::optional<std::filesystem::path> LinuxFiles::resolved_folder(std::filesystem::path const& path)
{
    std::unique_ptr<char, FreeText> const resolved(::realpath(path.empty() ? "." : path.c_str(), nullptr));
    if (!resolved || !is_folder(resolved.get()))
        return std::nullopt;
    return std::filesystem::path(resolved.get());
}

FileRead LinuxFiles::read(std::filesystem::path const& path, std::size_t max_bytes, FileLinks links)
{
    return read_file_bounded(path, max_bytes, links);
}

OpenedFile LinuxFiles::create_new(std::filesystem::path const& path, mode_t mode)
{
    // The umask must not narrow the mode asked for.
    return create_new_file(path, mode, give_mode);
}

OpenedFile LinuxFiles::open_truncated(std::filesystem::path const& path, mode_t mode)
{
    return open_regular_file(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

// Takes the descriptor over. On a failed write or fsync it closes when file goes out of scope;
// otherwise close is called once through release, so its error is reported too.
std::error_code LinuxFiles::write_flushed(UniqueFd file, std::string_view bytes)
{
    if (!write_all(file.get(), bytes) || ::fsync(file.get()) != 0)
        return last_error();
    if (::close(file.release()) != 0)
        return last_error();
    return {};
}

std::error_code LinuxFiles::rename(std::filesystem::path const& from, std::filesystem::path const& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return last_error();
    return {};
}

std::error_code LinuxFiles::rename_unreplacing(std::filesystem::path const& from, std::filesystem::path const& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        return last_error();
    return {};
}

std::error_code LinuxFiles::link(std::filesystem::path const& from, std::filesystem::path const& to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return last_error();
    return {};
}

std::error_code LinuxFiles::flush_folder(std::filesystem::path const& folder)
{
    // Flushing the folder makes the renames and links made in it durable. Unlike listing, this
    // open follows a link.
    UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.is_open() || ::fsync(fd.get()) != 0)
        return last_error();
    return {};
}

std::error_code LinuxFiles::remove_file(std::filesystem::path const& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return last_error();
    return {};
}

std::error_code LinuxFiles::remove_tree(std::filesystem::path const& path)
{
    auto const name = path.filename();
    // A path such as "a/b/" has an empty file name, and "." or ".." would name the parent itself,
    // so all three are refused.
    if (name.empty() || name == "." || name == "..")
        return std::make_error_code(std::errc::invalid_argument);
    auto const parent = path.parent_path();
    auto const folder = open_folder_unfollowed(parent);
    if (!folder.is_open()) {
        // A file or nothing where the folder goes holds nothing to remove; a link there is refused.
        auto const error = last_error();
        if (error == std::errc::no_such_file_or_directory)
            return {};
        // O_DIRECTORY with O_NOFOLLOW gives ENOTDIR for a link as well as for a file, so lstat
        // tells them apart: a link is reported as ELOOP, and a file means there is nothing below
        // it to remove.
        if (error == std::errc::not_a_directory)
            return is_link(parent) ? std::make_error_code(std::errc::too_many_symbolic_link_levels) : std::error_code();
        return error;
    }
    return remove_entry_at(folder.get(), name.string());
}

std::error_code LinuxFiles::make_folders(std::filesystem::path const& path)
{
    if (is_folder(path))
        return {};
    // Each missing folder is made on its own, so that the parents made on the way are private too.
    // A folder that is there, or a link to one, is gone through as it is.
    std::filesystem::path made;
    // For "/a/b" the parts build "/", "/a", "/a/b"; mkdir on "/" fails with EEXIST and is passed
    // over because it is a folder.
    for (auto const& part : path) {
        made /= part;
        if (::mkdir(made.c_str(), private_folder_mode) != 0) {
            auto const error = last_error();
            // A failed mkdir is fine when a folder is there anyway, such as one another process
            // made meanwhile.
            if (!is_folder(made))
                return error;
        }
    }
    return {};
}

}
