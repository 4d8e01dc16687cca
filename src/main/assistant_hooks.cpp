#include "main/assistant_hooks.h"

#include "mini_offline/offline_loading.h"
#include "mini_smoke/self_check.h"

namespace kavrion {

// The public lineup data and the lineup card join here as their modules land.
mini::AssistantHooks assistant_hooks()
{
    return {
        .load_offline_store =
            [](shell::App& app, std::filesystem::path const& app_folder, bool smoke) {
                mini_offline::load_offline_store(
                    app, { .app_data_folder = smoke ? std::nullopt : std::optional(app_folder) });
            },
        .run_self_check = mini_smoke::run_mini_self_check,
    };
}

}
