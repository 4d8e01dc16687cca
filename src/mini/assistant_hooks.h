#pragma once

#include "common/result.h"
#include "platform/hotkeys/global_shortcuts.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

// What the card state is loaded with at set-up.
struct CardStart {
    bool smoke = false;
    bool shortcuts_available = false;
    std::optional<hotkeys::Shortcut> summon_hotkey; // the settings' hotkey, when it reads as one
};

// The assistant's pieces that live in the modules built on it: the public lineup data, the offline
// store, the lineup card and the smoke-test self-check. Those modules include this one, never the
// other way round, so the application's set-up fills these in and manages them as a state (called
// through shell::call_hook). An empty one is skipped.
struct AssistantHooks {
    // The set-up's steps, in its order; a failure ends the application's start-up.
    std::function<Result<void>(shell::App&)> register_public_data;
    // The offline store in the local application data folder; in smoke-test mode without a folder.
    std::function<void(shell::App&, std::filesystem::path const& app_folder, bool smoke)> load_offline_store;
    std::function<Result<void>(shell::App&, CardStart const&)> load_card_state;
    // Smoke-test mode: the body of the self-check's own thread.
    std::function<void(shell::App&, std::filesystem::path const& report)> run_self_check;

    // While the assistant runs, on the main thread.
    std::function<void(shell::App&)> cancel_public_requests; // every running public-data fetch
    // Offered every global shortcut event first; true when the card's page keys took it.
    std::function<bool(shell::App&, hotkeys::Shortcut const&, bool pressed)> on_card_shortcut;
    // Whether a summon hotkey would take one of the card's page keys.
    std::function<bool(shell::App&, hotkeys::Shortcut const&)> hotkey_conflicts_card_keys;
};

}
