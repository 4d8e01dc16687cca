/*
 * Loads and saves the desktop preferences file through one record-file description: a 4096-byte
 * limit, refused links, pretty-printed writing and a user-facing text for each kind of failure.
 * Loading never fails: it returns the path when the folder is known and the preferences, falling
 * back to the defaults with a text.
 */
#include "desktop/desktop_preferences_file.h"

#include "platform/files/record_file.h"
#include "records/record_io.h"

namespace kavrion {

namespace {

    // Read failures map to the unreadable or invalid loader texts and write failures to the saver
    // texts, so each kind of failure reaches the user with its own message.
    constexpr files::RecordFile<records::DesktopPreferences> preferences_file {
        .max_bytes = max_desktop_settings_bytes,
        .links = files::FileLinks::Refuse,
        .read = records::desktop_preferences_from_text,
        .write = records::write_record_pretty<records::DesktopPreferences>,
        .texts = {
            .not_regular_file = preferences_invalid_text,
            .too_large = preferences_invalid_text,
            .unreadable = preferences_unreadable_text,
            .read_failed = preferences_unreadable_text,
            .invalid = preferences_invalid_text,
            .no_folder = preferences_no_parent_text,
            .folder_not_created = preferences_folder_not_created_text,
            .not_serialised = preferences_not_serialised_text,
            .not_opened = preferences_not_opened_text,
            .not_written = preferences_not_written_text,
            .not_replaced = desktop_preferences_retry_text,
        },
    };

    LoadedDesktopPreferences defaults_because(
        std::optional<std::filesystem::path> path, std::optional<std::string_view> text)
    {
        return { std::move(path), default_desktop_preferences,
            text ? std::optional<std::string>(*text) : std::nullopt };
    }

}

LoadedDesktopPreferences load_desktop_preferences(
    files::Files& files, std::optional<std::filesystem::path> const& folder)
{
    if (!folder)
        return defaults_because(std::nullopt, preferences_folder_unresolved_text);
    auto path = *folder / desktop_settings_file_name;
    auto const loaded = files::load_record_file(files, path, preferences_file);
    // An error keeps the path, so a later save can still replace the bad file.
    if (!loaded)
        return defaults_because(std::move(path), loaded.error().text());
    // An empty result means there is no file: the defaults, without an error.
    if (!*loaded)
        return defaults_because(std::move(path), std::nullopt);
    return { std::move(path), **loaded, std::nullopt };
}

Result<void> save_desktop_preferences(
    files::Files& files, std::filesystem::path const& path, records::DesktopPreferences const& preferences)
{
    return files::save_record_file(files, path, preferences, preferences_file);
}

}
