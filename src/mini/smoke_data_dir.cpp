#include "mini/smoke_data_dir.h"

#include "platform/files/folder_sweep.h"
#include "platform/files/temporary_names.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kavrion::mini {

namespace {

    // "<prefix><pid>-" and the six characters mkdtemp puts in place of its pattern's.
    constexpr std::string_view folder_prefix = "kavrion-client-mini-smoke-";
    constexpr std::string_view random_pattern = "XXXXXX";

    std::atomic<bool> folder_made = false;

    Result<std::filesystem::path> make_private_folder()
    {
        std::error_code failure;
        auto const temporary = std::filesystem::temp_directory_path(failure);
        if (failure)
            return Error("the temporary folder cannot be found: " + failure.message());
        std::string pattern = (temporary
            / (std::string(folder_prefix) + std::to_string(::getpid()) + "-" + std::string(random_pattern)))
                                  .string();
        if (!::mkdtemp(pattern.data()))
            return Error("the smoke-test web-view folder cannot be made: " + std::generic_category().message(errno));
        folder_made = true;
        return std::filesystem::path(pattern);
    }

    // A smoke-test run's folder whose process no longer runs.
    bool is_stopped_runs_folder(std::string_view name)
    {
        if (!name.starts_with(folder_prefix))
            return false;
        auto const mark = name.substr(folder_prefix.size());
        auto const dash = mark.find('-');
        if (dash == std::string_view::npos || mark.size() - dash - 1 != random_pattern.size())
            return false;
        auto const process = files::process_id(mark.substr(0, dash));
        return process && files::process_has_ended(*process);
    }

}

Result<std::filesystem::path> mini_smoke_data_dir()
{
    static Result<std::filesystem::path> const folder = make_private_folder();
    return folder;
}

void remove_stopped_smoke_data_dirs(files::Files& files)
{
    std::error_code failure;
    auto const temporary = std::filesystem::temp_directory_path(failure);
    if (failure)
        return;
    auto const folder = files.resolved_folder(temporary);
    if (!folder)
        return;
    files::sweep_folder(files, *folder, [](std::string const& name, files::EntryStatus const& status) {
        return status.kind == files::EntryKind::Folder && status.owned_by_user && is_stopped_runs_folder(name);
    });
}

void remove_mini_smoke_data_dir(files::Files& files)
{
    if (!folder_made)
        return;
    auto const folder = mini_smoke_data_dir();
    auto const temporary = folder ? files.resolved_folder(folder->parent_path()) : std::nullopt;
    if (temporary)
        (void)files.remove_tree(*temporary / folder->filename());
}

}
