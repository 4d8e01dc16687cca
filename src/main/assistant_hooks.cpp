#include "main/assistant_hooks.h"

#include "mini_offline/offline_loading.h"

namespace kavrion {

// The public lineup data, the lineup card and the smoke-test self-check join here as their modules
// land.
mini::AssistantHooks assistant_hooks()
{
    return {
        .load_offline_store =
            [](shell::App& app, std::filesystem::path const& app_folder, bool smoke) {
                mini_offline::load_offline_store(
                    app, { .app_data_folder = smoke ? std::nullopt : std::optional(app_folder) });
            },
    };
}

}
