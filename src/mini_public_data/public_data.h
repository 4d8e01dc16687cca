#pragma once

#include "common/result.h"
#include "mini_public_data/public_client.h"
#include "tasks/change_counter.h"

#include <functional>
#include <memory>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini_public_data {

inline constexpr std::string_view client_failed_text = "HTTP client initialization failed";

// Whether the assistant's panel is open; the assistant hands it over at set-up.
using PanelOpenCheck = std::function<bool(shell::App&)>;

// The public lineup data: one client, shared with the offline save worker, and the signal that
// cancels the panel's running fetches. Registered once for the whole run.
struct PublicData {
    std::shared_ptr<PublicClient const> client;
    tasks::ChangeCounter cancel;
    PanelOpenCheck panel_open;
};

// Fails with client_failed_text when the HTTP library cannot be set up.
Result<std::shared_ptr<PublicData>> build_public_data_client(PanelOpenCheck panel_open);

// Builds and registers the public data.
Result<void> register_public_data(shell::App& app, PanelOpenCheck panel_open);

void signal_public_cancel(PublicData& data);
tasks::ChangeCounter::Watcher subscribe_public_cancel(PublicData const& data);

// Cancels every running public fetch; nothing when the public data is not registered.
void cancel_public_fetches(shell::App& app);

}
