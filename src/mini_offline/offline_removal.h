#pragma once

#include "common/result.h"
#include "mini_offline/offline_state.h"
#include "records/offline_records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kavrion::shell {
class App;
}

// Removing copies, dropping the favourite pin, clearing the store and cancelling its queue.
namespace kavrion::mini_offline {

struct Removal {
    std::vector<std::uint32_t> removed; // ids of the removed entries, in entries order
    std::vector<std::uint32_t> dequeued; // ids of the waiting requests taken out, in queue order
    bool operator==(Removal const&) const = default;
};

// Takes the lineups out of the queue and the entries, deletes their copies' folders and writes the
// index when an entry went. The download of one of them, running or about to run, is cancelled.
Result<Removal> remove_offline_entries(Offline& offline, std::vector<std::uint32_t> const& ids);

// Drops the favourite pin of a lineup: its waiting favourite request goes, and its favourite copy is
// deleted, or kept as a card copy while the open card shows it. Manual copies are never touched.
// The state to report, if any: "cancelled", "removed" or "ready".
Result<std::optional<records::offline::OfflineEventState>> unfavorite_offline_entry(
    Offline& offline, std::uint32_t lineup_id, std::optional<std::uint32_t> card_lineup);

// Empties the queue, stops the running download and removes every indexed copy.
Result<Removal> clear_offline_store(Offline& offline);

// Empties the queue and stops the running download; the ids taken out. Needs no folder.
Result<std::vector<std::uint32_t>> cancel_offline_queue(Offline& offline);

// A copy of the entry; nothing when there is none or the lock is poisoned.
std::optional<OfflineEntry> find_offline_entry(Offline& offline, std::uint32_t lineup_id);

// "cancelled" for each dequeued lineup that was not removed, then "removed" for each removed one.
void emit_removal_events(shell::App& app, Removal const& removal);

}
