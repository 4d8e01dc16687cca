#pragma once

#include "records/offline_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini_offline {

inline constexpr std::string_view offline_event_name = "mini:offline";

struct Progress {
    std::uint32_t done = 0;
    std::uint32_t total = 0;
};

// Sends one "mini:offline" event to the panel, then the card. Its totals are read under a brief
// hold of the store's lock; they are 0 when the store is not registered or its lock is poisoned.
void emit_offline_event(shell::App& app, std::uint32_t lineup_id, records::offline::OfflineEventState state,
    std::optional<Progress> progress = std::nullopt, std::optional<std::string> error = std::nullopt,
    std::optional<records::offline::OfflineEntry> entry = std::nullopt);

}
