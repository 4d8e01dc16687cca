/*
 * Fills each lower module's hook struct with functions from the modules built on it, so those
 * lower modules can call upward through plain slots. Each function returns a fresh value built
 * from designated initializers, and none of them keeps any state. The assistant's offline-store
 * hook is the only one that reads a managed state.
 */
#include "main/module_hooks.h"

#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/workspace_media.h"
#include "embedded_workspaces/workspace_teardown.h"
#include "mini/panel.h"
#include "mini/summon_hotkey.h"
#include "mini_card/card_file.h"
#include "mini_card/card_keys.h"
#include "mini_card/card_state.h"
#include "mini_offline/offline_loading.h"
#include "mini_public_data/public_data.h"
#include "mini_smoke/self_check.h"
#include "platform/files/files.h"
#include "platform/shell/app.h"

namespace kavrion {

DesktopHooks desktop_hooks()
{
    return {
        .pause_all_workspace_media = embedded_workspaces::pause_all_workspace_media,
        .resume_workspace_media = embedded_workspaces::resume_workspace_media,
        .on_mini_shortcut = mini::on_mini_shortcut,
    };
}

// A session change tears down every open workspace.
native_api::SessionHooks session_hooks()
{
    return { .invalidate_all_workspaces = embedded_workspaces::invalidate_all_workspaces };
}

// A new theme or language reaches every open workspace view.
language::LanguageHooks language_hooks() { return { .open_workspace_ids = embedded_workspaces::open_workspace_ids }; }

mini::AssistantHooks assistant_hooks()
{
    return {
        .register_public_data
        = [](shell::App& app) { return mini_public_data::register_public_data(app, mini::is_mini_panel_open); },
        .load_offline_store =
            [](shell::App& app, std::filesystem::path const& app_folder, bool smoke) {
                // In smoke mode the store gets no application data folder, whatever app_folder is.
                // For example, smoke true with any folder gives nullopt. Files comes from the
                // managed states, so it must be managed before this hook runs.
                mini_offline::load_offline_store(app,
                    { .app_data_folder = smoke ? std::nullopt : std::optional(app_folder),
                        .system = { .files = app.state<files::Files>() } });
            },
        .load_card_state = mini_card::load_mini_card_settings,
        .run_self_check = mini_smoke::run_mini_self_check,
        .cancel_public_requests = mini_public_data::cancel_public_fetches,
        .on_card_shortcut = mini_card::on_card_shortcut,
        .hotkey_conflicts_card_keys = mini_card::hotkey_conflicts_card_keys,
    };
}

// The offline store keeps the copy of the lineup the open card shows.
mini_offline::OfflineHooks offline_hooks() { return { .open_card_lineup = mini_card::open_card_lineup }; }

}
