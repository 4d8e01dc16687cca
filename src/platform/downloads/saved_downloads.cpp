#include "platform/downloads/saved_downloads.h"

#include "platform/downloads/download_names.h"
#include "platform/files/folder_sweep.h"
#include "platform/files/stale_temporaries.h"
#include "platform/files/unreplacing_move.h"

#include <algorithm>

namespace kavrion::downloads {

namespace {

    // Earlier versions named the private folder by six characters of mkdtemp, which tell no writer:
    // those are never taken for a killed download's.
    files::TemporaryPattern const staging_folders { ".kavrion-download-", "", files::TemporaryKind::Folder,
        files::EarlierNames::None };
    constexpr unsigned max_numbered_names = 10000;
    // The web engine writes a download under its name and this suffix, and renames it once it is whole.
    constexpr std::string_view partial_suffix = ".wkdownload";

    namespace failure {
        constexpr std::string_view no_folder = "the Downloads folder cannot be made";
        constexpr std::string_view no_staging = "no private folder can be made in the Downloads folder";
        constexpr std::string_view not_a_file = "the download is not a complete file";
        constexpr std::string_view no_name = "no free name in the Downloads folder";
        constexpr std::string_view refused = "the Downloads folder refused the download: ";
        constexpr std::string_view kept_at = "; the download is kept at ";
    }

    // A private folder that holds a whole download, or that cannot be listed, may hold the only copy
    // of a file the user fetched.
    bool may_hold_a_download(files::Files& files, std::filesystem::path const& staging)
    {
        auto const names = files.list(staging);
        return !names
            || std::ranges::any_of(*names, [](std::string const& name) { return !name.ends_with(partial_suffix); });
    }

    // What killed downloads left: a private folder whose writer is gone and that holds no whole download.
    void remove_stopped_downloads(files::Files& files, std::filesystem::path const& folder)
    {
        files::sweep_folder(files, folder, [&](std::string const& name, files::EntryStatus const& status) {
            return files::is_stale_temporary(name, status, staging_folders, files::FolderOwner::User)
                && !may_hold_a_download(files, folder / name);
        });
    }

    Error kept(StagedDownload const& staged, std::string_view reason)
    {
        return Error(std::string(reason) + std::string(failure::kept_at) + staged.file().string());
    }

}

Result<StagedDownload> stage_download(
    files::Files& files, std::filesystem::path const& folder, std::string_view suggested_name)
{
    // The Downloads folder is the user's choice, a link to it included: the work is done where it leads.
    auto const resolved = files.make_folders(folder) ? std::nullopt : files.resolved_folder(folder);
    if (!resolved)
        return Error(failure::no_folder);
    remove_stopped_downloads(files, *resolved);
    auto const name = files::own_temporary_name(staging_folders);
    if (!name || files.make_folders(*resolved / *name))
        return Error(failure::no_staging);
    return StagedDownload { *resolved, *resolved / *name, download_file_name(suggested_name) };
}

Result<std::filesystem::path> deliver_download(files::Files& files, StagedDownload const& staged)
{
    if (files.status(staged.staging).kind != files::EntryKind::Folder
        || files.status(staged.file()).kind != files::EntryKind::File) {
        discard_download(files, staged);
        return Error(failure::not_a_file);
    }
    for (unsigned n = 0; n < max_numbered_names; ++n) {
        auto const saved = staged.folder / numbered_name(staged.name, n);
        auto const error = files::move_unreplacing(files, staged.file(), saved);
        if (!error) {
            discard_download(files, staged);
            return saved;
        }
        if (error != std::errc::file_exists)
            return kept(staged, std::string(failure::refused) + error.message());
    }
    return kept(staged, failure::no_name);
}

void discard_download(files::Files& files, StagedDownload const& staged)
{
    // Removed below the Downloads folder, never through a link at the private folder's name or inside it.
    (void)files.remove_tree(staged.staging);
}

}
