/*
 * Applies each transition of the update state through one shared step: lock the guarded data, run
 * the change, raise the revision, copy the snapshot, and then emit that copy to the main window.
 * The setters only write fields and none checks the current stage, so the callers decide which
 * transitions are allowed. The pending offer and the package live beside the snapshot and never
 * reach the window. Only set_ready and restore_package replace the package; the other setters
 * leave it as it was.
 */
#include "client_update/update_setters.h"

#include "common/window_labels.h"
#include "local_files/text_filters.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <limits>
#include <utility>

namespace kavrion::client_update {

namespace {

    // The steps every setter shares; change edits the data under the lock.
    template<typename Change>
    SetterResult apply(shell::App& app, UpdateState& state, Change&& change)
    {
        // This is filled inside the lock and used after it, so the event is emitted without
        // holding the state.
        UpdateSnapshot copy;
        {
            auto data = state.data.lock();
            // When the guard cannot be locked, the setter fails before the change runs, so nothing
            // is altered or emitted.
            if (!data)
                return Error(state_unavailable_text);
            change(**data);
            auto& revision = (*data)->snapshot.revision;
            // The revision stops at the uint64 maximum instead of wrapping back to 0.
            if (revision != std::numeric_limits<std::uint64_t>::max())
                ++revision;
            copy = (*data)->snapshot;
        }
        // The window receives the same snapshot that the caller gets back.
        shell::emit_to(app.runtime(), main_window_label, state_event, update_snapshot_to_json(copy));
        return copy;
    }

    void set_stage(UpdateData& data, std::string_view stage) { data.snapshot.stage = std::string(stage); }

    void clear_error(UpdateSnapshot& snapshot)
    {
        snapshot.error_code.reset();
        snapshot.failed_action.reset();
    }

    void clear_download(UpdateSnapshot& snapshot)
    {
        snapshot.downloaded_bytes = 0;
        snapshot.total_bytes.reset();
    }

    std::optional<std::uint64_t> unix_seconds(std::chrono::system_clock::time_point when)
    {
        // floor rounds toward the past, so a time 1.9 s before the epoch becomes -2, which is
        // dropped instead of being stored as 0.
        auto const seconds = std::chrono::floor<std::chrono::seconds>(when.time_since_epoch()).count();
        if (seconds < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(seconds);
    }

}

SetterResult update_state_set_checking(shell::App& app, UpdateState& state)
{
    // This clears everything left from a previous check: the offer, the notes, the error and the
    // download counters. current_version, last_checked_at and the package are kept.
    return apply(app, state, [](UpdateData& data) {
        set_stage(data, stage::checking);
        data.snapshot.version.reset();
        data.snapshot.notes.reset();
        clear_error(data.snapshot);
        clear_download(data.snapshot);
        data.pending.reset();
    });
}

SetterResult update_state_set_checked(shell::App& app, UpdateState& state, std::optional<updater::UpdateOffer> update,
    std::chrono::system_clock::time_point now)
{
    return apply(app, state, [&](UpdateData& data) {
        // The check time is recorded on both branches, even when no update was found.
        data.snapshot.last_checked_at = unix_seconds(now);
        // With no offer, only the stage changes; version and notes are not touched here.
        if (!update) {
            set_stage(data, stage::up_to_date);
            return;
        }
        // This overwrites the offer's download_limit with the fixed 900 000 ms (15 minutes),
        // whatever value the offer arrived with.
        update->download_limit = download_limit;
        data.snapshot.version = update->version;
        data.snapshot.notes.reset();
        if (update->notes)
            data.snapshot.notes = local_files::truncate_chars(*update->notes, notes_limit_chars);
        data.pending = std::move(update);
        set_stage(data, stage::available);
    });
}

SetterResult update_state_set_unavailable(shell::App& app, UpdateState& state)
{
    return apply(app, state, [](UpdateData& data) { set_stage(data, stage::unavailable); });
}

SetterResult update_state_set_downloading(shell::App& app, UpdateState& state)
{
    return apply(app, state, [](UpdateData& data) {
        set_stage(data, stage::downloading);
        clear_error(data.snapshot);
        clear_download(data.snapshot);
    });
}

SetterResult update_state_set_progress(
    shell::App& app, UpdateState& state, std::uint64_t downloaded, std::optional<std::uint64_t> total)
{
    return apply(app, state, [&](UpdateData& data) {
        data.snapshot.downloaded_bytes = downloaded;
        data.snapshot.total_bytes = total;
    });
}

SetterResult update_state_set_ready(shell::App& app, UpdateState& state, std::vector<std::uint8_t> package)
{
    return apply(app, state, [&](UpdateData& data) {
        // Both counters become the package size, so a 5 000 000 byte package shows 5 000 000 of 5
        // 000 000, whatever the last progress call stored.
        data.snapshot.downloaded_bytes = package.size();
        data.snapshot.total_bytes = package.size();
        data.package = std::move(package);
        set_stage(data, stage::ready);
    });
}

SetterResult update_state_set_installing(shell::App& app, UpdateState& state)
{
    return apply(app, state, [](UpdateData& data) {
        // The package and the download counters are kept, so the size stays visible while
        // installing.
        set_stage(data, stage::installing);
        clear_error(data.snapshot);
    });
}

SetterResult update_state_restore_package(shell::App& app, UpdateState& state, std::vector<std::uint8_t> package)
{
    // Only the package is put back; the snapshot fields stay the same, but the revision still
    // rises and an event is still sent.
    return apply(app, state, [&](UpdateData& data) { data.package = std::move(package); });
}

SetterResult update_state_set_error(shell::App& app, UpdateState& state, std::string_view action, std::string_view code)
{
    return apply(app, state, [&](UpdateData& data) {
        // Version, notes, counters, pending and package all stay as they were; only the stage and
        // the two error fields change.
        set_stage(data, stage::error);
        data.snapshot.failed_action = std::string(action);
        data.snapshot.error_code = std::string(code);
    });
}

}
