#include "desktop/desktop_preferences_file.h"

#include "common/files.h"
#include "records/record_io.h"

namespace kavrion {

namespace {

    LoadedDesktopPreferences defaults_because(
        std::optional<std::filesystem::path> path, std::optional<std::string_view> text)
    {
        return { std::move(path), default_desktop_preferences,
            text ? std::optional<std::string>(*text) : std::nullopt };
    }

    std::string_view replace_failure_text(ReplaceStep step)
    {
        switch (step) {
        case ReplaceStep::OpenTemporary:
            return preferences_not_opened_text;
        case ReplaceStep::Write:
            return preferences_not_written_text;
        case ReplaceStep::Move:
            break;
        }
        return desktop_preferences_retry_text;
    }

}

// One open that follows no link, checked and read with the limit: what is checked is what is read.
LoadedDesktopPreferences load_desktop_preferences(std::optional<std::filesystem::path> const& folder)
{
    if (!folder)
        return defaults_because(std::nullopt, preferences_folder_unresolved_text);
    auto path = *folder / desktop_settings_file_name;
    auto const read = read_file_bounded(path, max_desktop_settings_bytes);
    switch (read.status) {
    case FileReadStatus::Ok:
        break;
    case FileReadStatus::Missing:
        return defaults_because(std::move(path), std::nullopt);
    case FileReadStatus::NotRegularFile:
    case FileReadStatus::TooLarge:
        return defaults_because(std::move(path), preferences_invalid_text);
    case FileReadStatus::Failed:
        return defaults_because(std::move(path), preferences_unreadable_text);
    }
    auto const preferences = records::desktop_preferences_from_text(read.bytes);
    if (!preferences)
        return defaults_because(std::move(path), preferences_invalid_text);
    return { std::move(path), *preferences, std::nullopt };
}

Result<void> save_desktop_preferences(std::filesystem::path const& path, records::DesktopPreferences const& preferences)
{
    auto const folder = path.parent_path();
    if (folder.empty())
        return Error(std::string(preferences_no_parent_text));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Error(std::string(preferences_folder_not_created_text));
    std::string text;
    try {
        text = records::write_record_pretty(preferences);
    } catch (std::exception const&) {
        return Error(std::string(preferences_not_serialised_text));
    }
    if (auto const failure = replace_file_atomically_in_steps(path, text))
        return Error(std::string(replace_failure_text(failure->step)));
    return {};
}

}
