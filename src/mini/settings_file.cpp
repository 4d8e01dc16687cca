/*
 * Reads and writes the mini settings file through the generic RecordFile helpers, with text
 * parsing plus validate_mini_settings as the reader. Loading turns every failure into default
 * data. Saving collects the current settings and saved_position from the Runtime under save_lock
 * and reports failures with the texts configured here.
 */
#include "mini/settings_file.h"

#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini/settings_rules.h"
#include "platform/files/record_file.h"
#include "platform/shell/app.h"

namespace kavrion::mini {

namespace {

    // A record that parses but breaks validate_mini_settings is refused whole, so its saved
    // position is dropped as well.
    Result<records::mini::SavedData> valid_saved_data(std::string_view text)
    {
        auto data = records::mini::saved_data_from_text(text);
        if (!data)
            return data;
        if (auto const valid = validate_mini_settings(data->settings); !valid)
            return valid.error();
        return data;
    }

    // Whatever keeps the file from being read gives the defaults: the loading texts are never shown.
    constexpr files::RecordFile<records::mini::SavedData> settings_file {
        .max_bytes = max_settings_file_bytes,
        .links = files::FileLinks::Refuse,
        .read = valid_saved_data,
        .write = records::mini::write_mini_settings_json,
        .texts = {
            .not_regular_file = settings_unavailable_text,
            .too_large = settings_unavailable_text,
            .unreadable = settings_unavailable_text,
            .read_failed = settings_unavailable_text,
            .invalid = settings_unavailable_text,
            .no_folder = settings_folder_missing_text,
            .folder_not_created = settings_folder_not_created_text,
            .not_serialised = settings_not_saved_text,
            .not_opened = settings_not_saved_text,
            .not_written = settings_not_written_text,
            .not_replaced = settings_not_replaced_text,
        },
    };

    Result<records::mini::SavedData> saved_data(Runtime& runtime)
    {
        // Settings and position are read under two separate locks, so together they are two
        // snapshots rather than one.
        records::mini::SavedData data { .settings = snapshot_mini_state(runtime).settings };
        auto position = runtime.saved_position.lock();
        if (!position)
            return Error(position_unavailable_text);
        data.position = **position;
        return data;
    }

}

records::mini::SavedData load_mini_settings_file(files::Files& files, std::filesystem::path const& path, bool smoke)
{
    // Smoke mode never touches the disk and starts from defaults.
    if (smoke)
        return {};
    auto loaded = files::load_record_file(files, path, settings_file);
    // Both an error and an empty result give the defaults.
    if (!loaded || !*loaded)
        return {};
    return std::move(**loaded);
}

Result<void> save_mini_settings_file(
    files::Files& files, std::filesystem::path const& path, records::mini::SavedData const& data)
{
    return files::save_record_file(files, path, data, settings_file);
}

Result<void> save_mini_settings(shell::App& app)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return runtime.error();
    // In smoke mode the call reports success without writing anything.
    if ((*runtime)->smoke)
        return {};
    auto const files = app.state<files::Files>();
    // save_lock keeps two saves from interleaving their reading of the state and their writing of
    // the file.
    auto saving = (*runtime)->save_lock.lock();
    if (!files || !saving)
        return Error(settings_unavailable_text);
    auto const data = saved_data(**runtime);
    if (!data)
        return data.error();
    return save_mini_settings_file(*files, (*runtime)->settings_path, *data);
}

}
