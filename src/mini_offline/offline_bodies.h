#pragma once

#include "common/result.h"
#include "mini_offline/offline_state.h"
#include "records/offline_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::shell {
class App;
}

// The work of the offline commands on the blocking pool: each runs its store operation, sends the
// operation's events and answers, the status being taken after the events. A failed operation
// sends nothing.
namespace kavrion::mini_offline {

using records::offline::OfflineStatus;

Result<OfflineStatus> offline_save_blocking(shell::App& app, Offline& offline, SaveRequest request);
// Always reports the lineup "removed", stored or not.
Result<OfflineStatus> offline_remove_blocking(shell::App& app, Offline& offline, std::uint32_t lineup_id);
Result<OfflineStatus> offline_unfavorite_blocking(shell::App& app, Offline& offline, std::uint32_t lineup_id);
// Both end with "reset".
Result<OfflineStatus> offline_clear_blocking(shell::App& app, Offline& offline);
Result<OfflineStatus> offline_cancel_blocking(shell::App& app, Offline& offline);
// Removes what the plan removes (then its events and "reset"), and queues the outdated pinned
// copies again, a refused request passed over. An empty list changes nothing.
Result<OfflineStatus> offline_reconcile_blocking(
    shell::App& app, Offline& offline, std::vector<records::offline::Published> const& published);

}
