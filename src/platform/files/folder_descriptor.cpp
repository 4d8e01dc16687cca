/*
 * Lists and removes folder contents through descriptors instead of paths. remove_entry_at looks at
 * an entry without following links. A folder is opened with O_NOFOLLOW and emptied by
 * empty_folder, which calls remove_entry_at on each listed name. Removal therefore recurses depth
 * first, and each folder is unlinked once it is empty.
 */
#include "platform/files/folder_descriptor.h"
#include "platform/files/regular_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace kavrion::files {

namespace {

    struct FolderClose {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    using FolderStream = std::unique_ptr<DIR, FolderClose>;

    std::error_code empty_folder(int folder)
    {
        auto const names = folder_names(folder);
        if (!names)
            return last_error();
        for (auto const& name : *names) {
            if (auto const error = remove_entry_at(folder, name))
                return error;
        }
        return {};
    }

}

UniqueFd open_folder_unfollowed(std::filesystem::path const& path)
{
    return UniqueFd(
        ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

std::optional<std::vector<std::string>> folder_names(int folder)
{
    // The stream owns a descriptor of its own and reads from the start, whatever was read before.
    UniqueFd own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!own.is_open())
        return std::nullopt;
    FolderStream stream(::fdopendir(own.get()));
    if (!stream)
        return std::nullopt;
    // fdopendir succeeded, so the stream now owns the descriptor and closedir closes it; releasing
    // it here avoids a second close.
    own.release();
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure, and only errno tells them apart, so
    // errno is cleared before each call.
    errno = 0;
    while (auto const* entry = ::readdir(stream.get())) {
        std::string_view const name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0)
        return std::nullopt;
    return names;
}

std::error_code remove_entry_at(int folder, std::string const& name)
{
    struct stat info { };
    // Like lstat, this sees a link as a link, which is later unlinked itself. An entry that is
    // already gone counts as removed.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::error_code() : last_error();
    if (S_ISDIR(info.st_mode)) {
        UniqueFd inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!inner.is_open())
            return last_error();
        if (auto const error = empty_folder(inner.get()))
            return error;
    }
    if (::unlinkat(folder, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
        return last_error();
    return {};
}

}
