#include "mini/settings_file.h"

#include "common/files.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini/settings_rules.h"
#include "platform/shell/app.h"

#include <exception>

namespace kavrion::mini {

namespace {

    Error failure_of(std::string_view text) { return Error(std::string(text)); }

    std::string_view replace_failure_text(ReplaceStep step)
    {
        switch (step) {
        case ReplaceStep::OpenTemporary:
            return settings_not_saved_text;
        case ReplaceStep::Write:
            return settings_not_written_text;
        case ReplaceStep::Move:
            break;
        }
        return settings_not_replaced_text;
    }

    Result<records::mini::SavedData> saved_data(Runtime& runtime)
    {
        records::mini::SavedData data { .settings = snapshot_mini_state(runtime).settings };
        auto position = runtime.saved_position.lock();
        if (!position)
            return failure_of(position_unavailable_text);
        data.position = **position;
        return data;
    }

    Result<void> write_settings_file(std::filesystem::path const& path, records::mini::SavedData const& data)
    {
        auto const folder = path.parent_path();
        if (folder.empty())
            return failure_of(settings_folder_missing_text);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return failure_of(settings_folder_not_created_text);
        std::string bytes;
        try {
            bytes = records::mini::write_mini_settings_json(data);
        } catch (std::exception const&) {
            return failure_of(settings_not_saved_text);
        }
        if (auto const failed = replace_file_atomically_in_steps(path, bytes))
            return failure_of(replace_failure_text(failed->step));
        return {};
    }

}

records::mini::SavedData load_mini_settings_file(std::filesystem::path const& path, bool smoke)
{
    if (smoke)
        return {};
    auto const file = read_file_bounded(path, max_settings_file_bytes);
    if (!file.ok())
        return {};
    auto data = records::mini::saved_data_from_text(file.bytes);
    if (!data || !validate_mini_settings(data->settings))
        return {};
    return std::move(*data);
}

Result<void> save_mini_settings(shell::App& app)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return runtime.error();
    if ((*runtime)->smoke)
        return {};
    auto saving = (*runtime)->save_lock.lock();
    if (!saving)
        return failure_of(settings_unavailable_text);
    auto const data = saved_data(**runtime);
    if (!data)
        return data.error();
    return write_settings_file((*runtime)->settings_path, *data);
}

}
