/*
 * Declares the one shared update state: guarded UpdateData that holds the snapshot shown to the
 * main window, the pending offer and the downloaded package, plus a task lock for update commands.
 * The snapshot's stage, failed_action and error_code fields hold the string constants defined
 * here. The RecordForm below maps the snapshot's fields to the camelCase JSON keys that each state
 * event carries. Readers and setters go through the same guard, so a snapshot copy never sees a
 * change halfway done.
 */
#pragma once

#include "client_update/updater/update_offer.h"
#include "common/guarded.h"
#include "common/result.h"
#include "records/record_form.h"
#include "tasks/task_lock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::client_update {

inline constexpr std::string_view state_unavailable_text = "update_state_unavailable";
// This is the event name under which each setter sends the new snapshot to the main window.
inline constexpr std::string_view state_event = "client-update-state";
// Rejections of a download or install the state does not allow yet.
inline constexpr std::string_view check_required_text = "update_check_required";
inline constexpr std::string_view download_required_text = "update_download_required";

namespace stage {
    // idle is only the starting stage from default_update_state; no setter in update_setters moves
    // back to it.
    inline constexpr std::string_view idle = "idle";
    inline constexpr std::string_view checking = "checking";
    inline constexpr std::string_view available = "available";
    inline constexpr std::string_view up_to_date = "up_to_date";
    inline constexpr std::string_view unavailable = "unavailable";
    inline constexpr std::string_view downloading = "downloading";
    inline constexpr std::string_view ready = "ready";
    inline constexpr std::string_view installing = "installing";
    inline constexpr std::string_view error = "error";
}

namespace failed_action {
    inline constexpr std::string_view check = "check";
    inline constexpr std::string_view download = "download";
    inline constexpr std::string_view install = "install";
}

namespace error_code {
    inline constexpr std::string_view update_unavailable = "update_unavailable";
    inline constexpr std::string_view check_failed = "check_failed";
    inline constexpr std::string_view source_rejected = "source_rejected";
    inline constexpr std::string_view download_failed = "download_failed";
    inline constexpr std::string_view verification_failed = "verification_failed";
    inline constexpr std::string_view install_failed = "install_failed";
}

// What the main window's update section shows.
struct UpdateSnapshot {
    std::string stage;
    std::string current_version;
    std::optional<std::string> version;
    std::optional<std::string> notes;
    // This is reset to 0, together with total_bytes, by set_checking and set_downloading, and it
    // equals the package size once the package is ready.
    std::uint64_t downloaded_bytes = 0;
    std::optional<std::uint64_t> total_bytes;
    std::optional<std::string> error_code;
    std::optional<std::string> failed_action;
    // Whole seconds since the Unix epoch; it stays empty before the first check, or when the clock
    // reads earlier than the epoch.
    std::optional<std::uint64_t> last_checked_at;
    // Each successful setter raises this and it stops at the uint64 maximum, so a higher revision
    // marks a later snapshot.
    std::uint64_t revision = 0;
    // The defaulted equality compares every field, revision included, so two snapshots with the
    // same content but different revisions differ.
    bool operator==(UpdateSnapshot const&) const = default;
};

struct UpdateData {
    UpdateSnapshot snapshot;
    std::optional<updater::UpdateOffer> pending; // the update found by the last check
    std::optional<std::vector<std::uint8_t>> package; // the verified installer
    bool checked_once = false;
};

// The one record of the client update for the whole run; never stored.
struct UpdateState {
    // The guarded data starts with the given snapshot and with no pending offer or package.
    explicit UpdateState(UpdateSnapshot initial)
        : data(UpdateData { std::move(initial) })
    {
    }

    Guarded<UpdateData> data;
    tasks::TaskLock gate; // lets one update command work at a time; only ever tried
};

UpdateSnapshot default_update_state();

std::string update_snapshot_to_json(UpdateSnapshot const& snapshot);

// A copy of the snapshot; fails with state_unavailable_text when the state is poisoned.
Result<UpdateSnapshot> update_state_snapshot(UpdateState& state);

}

namespace kavrion::records {

template<>
struct RecordForm<client_update::UpdateSnapshot> {
    using S = client_update::UpdateSnapshot;
    static constexpr std::string_view name = "UpdateSnapshot";
    // Renaming a key here changes the JSON that the main window receives in every state event.
    static constexpr auto fields = std::tuple {
        field("stage", &S::stage),
        field("currentVersion", &S::current_version),
        field("version", &S::version),
        field("notes", &S::notes),
        field("downloadedBytes", &S::downloaded_bytes),
        field("totalBytes", &S::total_bytes),
        field("errorCode", &S::error_code),
        field("failedAction", &S::failed_action),
        field("lastCheckedAt", &S::last_checked_at),
        field("revision", &S::revision),
    };
};

}
