#include "main/assistant_hooks.h"

#include "mini/panel.h"
#include "mini_offline/offline_loading.h"
#include "mini_public_data/public_data.h"
#include "mini_smoke/self_check.h"

namespace kavrion {

// The lineup card joins here as its module lands.
mini::AssistantHooks assistant_hooks()
{
    return {
        .register_public_data
        = [](shell::App& app) { return mini_public_data::register_public_data(app, mini::is_mini_panel_open); },
        .load_offline_store =
            [](shell::App& app, std::filesystem::path const& app_folder, bool smoke) {
                mini_offline::load_offline_store(
                    app, { .app_data_folder = smoke ? std::nullopt : std::optional(app_folder) });
            },
        .run_self_check = mini_smoke::run_mini_self_check,
        .cancel_public_requests = mini_public_data::cancel_public_fetches,
    };
}

}
