/*
 * Bundles functions from the mini modules into the assistant's hook table. The table covers public
 * data registration gated on whether the mini panel is open, loading the offline store and the
 * card settings, and the self-check. It also covers cancelling public fetches, and the card
 * window, shortcut and hotkey-conflict handlers.
 */
#include "main/assistant_hooks.h"

#include "mini/panel.h"
#include "mini_card/card_file.h"
#include "mini_card/card_keys.h"
#include "mini_card/card_state.h"
#include "mini_card/card_window.h"
#include "mini_offline/offline_loading.h"
#include "mini_public_data/public_data.h"
#include "mini_smoke/self_check.h"

namespace kavrion {

// The offline store keeps the copy of the lineup the open card shows.
mini::AssistantHooks assistant_hooks()
{
    return {
        .register_public_data
        = [](shell::App& app) { return mini_public_data::register_public_data(app, mini::is_mini_panel_open); },
        .load_offline_store =
            [](shell::App& app, std::filesystem::path const& app_folder, bool smoke) {
                // A smoke run gives the store no app data folder; the lineup callback holds the
                // App by reference, so the App must outlive the store that keeps it.
                mini_offline::load_offline_store(app,
                    { .app_data_folder = smoke ? std::nullopt : std::optional(app_folder),
                        .system = { .open_card_lineup = [&app] { return mini_card::open_card_lineup(app); } } });
            },
        .load_card_state = mini_card::load_mini_card_settings,
        .run_self_check = mini_smoke::run_mini_self_check,
        .cancel_public_requests = mini_public_data::cancel_public_fetches,
        .on_card_window_event = mini_card::on_card_window_event,
        .on_card_shortcut = mini_card::on_card_shortcut,
        .hotkey_conflicts_card_keys = mini_card::hotkey_conflicts_card_keys,
    };
}

}
