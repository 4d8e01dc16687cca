/*
 * Carries out the store's file operations on Linux. Status and renaming call the POSIX functions
 * directly. Listing, tree removal and folder creation use std::filesystem with error codes instead
 * of exceptions, and reading, replacing and writing are handed to shared helpers.
 */
#include "mini_offline/store_files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace kavrion::mini_offline {

EntryStatus LinuxStoreFiles::status(std::filesystem::path const& path)
{
    struct stat info { };
    // lstat does not follow a final link, so a link is reported as Other, not as its target. A
    // missing name or a non-folder inside the path counts as Missing; any other failure is
    // Unreadable.
    if (::lstat(path.c_str(), &info) != 0)
        return { errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Unreadable, 0 };
    if (S_ISREG(info.st_mode))
        return { EntryKind::File, static_cast<std::uint64_t>(info.st_size) };
    return { S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other, 0 };
}

std::optional<std::vector<std::string>> LinuxStoreFiles::list(std::filesystem::path const& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator items(folder, error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    // An error during iteration ends the loop and returns the names gathered so far; only a folder
    // that cannot be opened gives nullopt.
    for (auto const end = std::filesystem::directory_iterator(); items != end; items.increment(error)) {
        if (error)
            break;
        names.push_back(items->path().filename().string());
    }
    return names;
}

FileRead LinuxStoreFiles::read(std::filesystem::path const& path, std::size_t max_bytes)
{
    return read_file_bounded(path, max_bytes);
}

std::optional<ReplaceFailure> LinuxStoreFiles::replace(std::filesystem::path const& path, std::string_view bytes)
{
    return replace_file_atomically_in_steps(path, bytes);
}

std::error_code LinuxStoreFiles::write(std::filesystem::path const& path, std::string_view bytes)
{
    return write_file_flushed(path, bytes);
}

std::error_code LinuxStoreFiles::rename(std::filesystem::path const& from, std::filesystem::path const& to)
{
    // errno is turned into a generic-category error code, so callers compare it with std::errc
    // values.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return { errno, std::generic_category() };
    return {};
}

std::error_code LinuxStoreFiles::remove_tree(std::filesystem::path const& path)
{
    // remove_all removes a link itself, never what it points to, at the top and inside.
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return error;
}

std::error_code LinuxStoreFiles::make_folders(std::filesystem::path const& path)
{
    std::error_code error;
    // A folder that already exists is not an error and gives an empty code.
    std::filesystem::create_directories(path, error);
    return error;
}

}
