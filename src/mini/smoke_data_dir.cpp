/*
 * Makes, at most once per process, a uniquely named private folder under the system's temporary
 * folder, and removes it or the folders left by stopped runs. make_private_folder runs only
 * through the static in mini_smoke_data_dir, so its outcome, a path or an error, is kept for the
 * whole process. folder_made notes that a folder really exists, letting removal do nothing for
 * runs that never made one. Both removal paths find the folders through the shared run_folders
 * name pattern.
 */
#include "mini/smoke_data_dir.h"

#include "platform/files/stale_temporaries.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kavrion::mini {

namespace {

    files::TemporaryPattern const run_folders { "kavrion-client-mini-smoke-", "", files::TemporaryKind::Folder,
        files::EarlierNames::None };
    // Owner read, write and search only; mkdir further narrows the mode by the process umask.
    constexpr mode_t private_folder_mode = 0700;

    // Set only after mkdir succeeds; read by remove_mini_smoke_data_dir without any lock.
    std::atomic<bool> folder_made = false;

    Result<std::filesystem::path> make_private_folder()
    {
        std::error_code failure;
        auto const temporary = std::filesystem::temp_directory_path(failure);
        if (failure)
            return Error("the temporary folder cannot be found: " + failure.message());
        auto const name = files::own_temporary_name(run_folders);
        if (!name)
            return Error("the smoke-test web-view folder cannot be named: no random bytes");
        auto const folder = temporary / *name;
        // A new folder or none: anything already at the name, a link included, fails.
        if (::mkdir(folder.c_str(), private_folder_mode) != 0)
            return Error("the smoke-test web-view folder cannot be made: " + std::generic_category().message(errno));
        folder_made = true;
        return folder;
    }

}

Result<std::filesystem::path> mini_smoke_data_dir()
{
    // Initialised once on the first call, thread-safely; later calls return the same path or the
    // same error and never try again.
    static Result<std::filesystem::path> const folder = make_private_folder();
    return folder;
}

void remove_stopped_smoke_data_dirs(files::Files& files)
{
    std::error_code failure;
    auto const temporary = std::filesystem::temp_directory_path(failure);
    // Without the temporary folder there is nothing to sweep, and the failure is not reported.
    if (failure)
        return;
    files::remove_stale_temporaries(files, temporary, run_folders, files::FolderOwner::User);
}

Result<void> remove_mini_smoke_data_dir(files::Files& files)
{
    if (!folder_made)
        return {};
    // folder_made is set only after a successful make, so the kept result holds a path here.
    auto const folder = mini_smoke_data_dir();
    auto const not_removed = [&](std::string const& reason) {
        return Error("the smoke-test web-view folder " + folder->string() + " cannot be removed: " + reason);
    };
    // The parent is resolved first and the folder removed by its file name under the resolved
    // parent.
    auto const temporary = files.resolved_folder(folder->parent_path());
    if (!temporary)
        return not_removed("the temporary folder is no longer there");
    if (auto const failure = files.remove_tree(*temporary / folder->filename()))
        return not_removed(failure.message());
    return {};
}

}
