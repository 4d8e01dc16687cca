#include "platform/downloads/saved_downloads.h"

#include "common/unique_fd.h"
#include "platform/downloads/download_names.h"
#include "platform/files/folder_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace kavrion::downloads {

namespace {

    constexpr std::string_view staging_prefix = ".kavrion-download-";
    constexpr unsigned max_numbered_names = 10000;

    namespace failure {
        constexpr std::string_view no_folder = "the Downloads folder cannot be made";
        constexpr std::string_view no_staging = "no private folder can be made in the Downloads folder";
        constexpr std::string_view not_a_file = "the download is not a complete file";
        constexpr std::string_view no_name = "no free name in the Downloads folder";
    }

    Error fail(std::string_view text) { return Error(text); }

    // Renames without ever replacing what is at the target, a link included. Where the file system
    // cannot rename that way, a new hard link does the same.
    bool move_to_free_name(int from_folder, char const* from, int to_folder, char const* to)
    {
        if (::renameat2(from_folder, from, to_folder, to, RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        if (::linkat(from_folder, from, to_folder, to, 0) != 0)
            return false;
        ::unlinkat(from_folder, from, 0);
        return true;
    }

}

Result<StagedDownload> stage_download(std::filesystem::path const& folder, std::string_view suggested_name)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return fail(failure::no_folder);
    std::string pattern = (folder / staging_prefix).string() + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return fail(failure::no_staging);
    return StagedDownload { folder, pattern, download_file_name(suggested_name) };
}

Result<std::filesystem::path> deliver_download(StagedDownload const& staged)
{
    UniqueFd folder(::open(staged.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    UniqueFd staging(folder.is_open()
            ? ::openat(folder.get(), staged.staging.filename().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
            : -1);
    struct stat info { };
    if (!staging.is_open() || ::fstatat(staging.get(), staged.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(info.st_mode)) {
        discard_download(staged);
        return fail(failure::not_a_file);
    }
    for (unsigned n = 0; n < max_numbered_names; ++n) {
        auto const name = numbered_name(staged.name, n);
        if (move_to_free_name(staging.get(), staged.name.c_str(), folder.get(), name.c_str())) {
            discard_download(staged);
            return staged.folder / name;
        }
        if (errno != EEXIST)
            break;
    }
    discard_download(staged);
    return fail(failure::no_name);
}

void discard_download(StagedDownload const& staged)
{
    // The Downloads folder is the user's choice, a link to it included; the private folder is
    // removed below it, never through a link at its name or inside it.
    UniqueFd folder(::open(staged.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.is_open())
        (void)files::remove_entry_at(folder.get(), staged.staging.filename());
}

}
