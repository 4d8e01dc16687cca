#pragma once

#include "common/guarded.h"
#include "records/record_form.h"
#include "tasks/task_lock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::client_update {

// What the main window's update section shows.
struct UpdateSnapshot {
    std::string stage;
    std::string current_version;
    std::optional<std::string> version;
    std::optional<std::string> notes;
    std::uint64_t downloaded_bytes = 0;
    std::optional<std::uint64_t> total_bytes;
    std::optional<std::string> error_code;
    std::optional<std::string> failed_action;
    std::optional<std::uint64_t> last_checked_at;
    std::uint64_t revision = 0;
    bool operator==(UpdateSnapshot const&) const = default;
};

struct UpdateData {
    UpdateSnapshot snapshot;
    std::optional<std::vector<std::uint8_t>> package; // the verified installer
    bool checked_once = false;
};

// The one record of the client update for the whole run; never stored.
struct UpdateState {
    explicit UpdateState(UpdateSnapshot initial)
        : data(UpdateData { std::move(initial) })
    {
    }

    Guarded<UpdateData> data;
    tasks::TaskLock gate; // lets one update command work at a time; only ever tried
};

UpdateSnapshot default_update_state();

}

namespace kavrion::records {

template<>
struct RecordForm<client_update::UpdateSnapshot> {
    using S = client_update::UpdateSnapshot;
    static constexpr std::string_view name = "UpdateSnapshot";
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
