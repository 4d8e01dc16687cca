#pragma once

#include "common/guarded.h"
#include "common/result.h"
#include "platform/files/files.h"
#include "records/offline_records.h"
#include "tasks/change_counter.h"
#include "tasks/wake_signal.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kavrion::mini_offline {

using records::offline::OfflineEntry;
using records::offline::Origin;

inline constexpr std::string_view state_unavailable_text = "离线状态暂时不可用";
inline constexpr std::string_view folder_unavailable_text = "离线目录不可用，暂时无法保存到本机";

// Milliseconds since the Unix epoch; 0 before it.
using MillisecondClock = std::function<std::uint64_t()>;
// How long a retried file operation waits before its next attempt.
using RetryPause = std::function<void(std::chrono::milliseconds)>;

std::uint64_t unix_milliseconds_now();
void sleep_for_retry(std::chrono::milliseconds pause);

// What the store asks of the world around it: its files, the time and the pause between retries.
struct StoreSystem {
    std::shared_ptr<files::Files> files; // without them the store has no folder
    MillisecondClock now = unix_milliseconds_now;
    RetryPause pause = sleep_for_retry;
};

// One waiting save.
struct SaveRequest {
    std::uint32_t lineup_id = 0;
    Origin origin = Origin::Card;
    bool repair = false; // download again even when an intact copy is stored
    bool operator==(SaveRequest const&) const = default;
};

// What the store's lock guards.
struct OfflineLists {
    std::vector<OfflineEntry> entries; // in index order, one per lineup id
    std::deque<SaveRequest> queue; // front first, one per lineup id
    std::optional<records::offline::ActiveDownload> active;
    std::optional<SaveRequest> current; // the request the save worker is working on
    // Requests queued whose "queued" event has not gone out yet: the worker takes nothing meanwhile, so
    // that a page never sees a download's progress or end before its queueing.
    std::size_t announcing = 0;
};

// The offline store, registered once and kept for the whole run.
struct Offline {
    Offline(std::optional<std::filesystem::path> root, std::vector<OfflineEntry> entries, bool index_trusted,
        StoreSystem system);

    std::optional<std::filesystem::path> const root; // none in smoke-test mode or without a data folder
    tasks::ChangeCounter cancel; // the running download watches it
    Guarded<OfflineLists> lists;
    tasks::WakeSignal wake; // raised after a request joins the queue
    bool const index_trusted; // false when the index was put aside at start-up: nothing unindexed is swept
    StoreSystem const system;
};

using OfflineGuard = Guarded<OfflineLists>::Guard;

// The store's lock, or state_unavailable_text when a holder left it poisoned.
Result<OfflineGuard> lock_offline_state(Offline& offline);

}
