#pragma once

#include "common/result.h"
#include "mini_offline/offline_state.h"
#include "records/offline_records.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion::shell {
class App;
}

// Asking for copies: the save queue, the origin raise of a stored copy and the card's copy.
namespace kavrion::mini_offline {

inline constexpr std::string_view queue_full_text = "离线保存队列已满，请等待当前下载完成";
// A favourite or manual request joins the queue only while fewer than this many wait.
inline constexpr std::size_t waiting_request_limit = 1000;

// The store as the pages see it. Reads through a poisoned lock, and leaves the poison in place.
records::offline::OfflineStatus offline_status_snapshot(Offline& offline);

// Asks for a copy. An intact stored copy only has its origin raised and is reported "ready"; any
// other request is merged with a waiting one of the same lineup or queued, reported "queued", and
// wakes the save worker. The events go out after the lock is released.
Result<void> enqueue_offline_save(Offline& offline, shell::App& app, SaveRequest request);

// Makes sure the lineup the card opens has a stored intact copy, queueing a card request otherwise.
// An intact copy is left as it is: no event, its opening time and origin untouched.
Result<void> ensure_card_offline_copy(Offline& offline, shell::App& app, std::uint32_t lineup_id);

// Whether a pinned request leaves room among the other pinned copies; a card request always does.
Result<void> check_pinned_capacity(std::vector<OfflineEntry> const& entries, SaveRequest const& request);

// Raises the origin of entries[position] to origin when that is higher; true when it changed. A
// card copy becomes pinned only while fewer than the limit of pinned copies are stored.
Result<bool> raise_entry_origin(std::vector<OfflineEntry>& entries, std::size_t position, Origin origin);

}
