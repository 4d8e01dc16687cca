#include "mini_offline/offline_loading.h"

#include "mini_offline/offline_index.h"
#include "mini_offline/offline_repair.h"
#include "mini_offline/save_worker.h"
#include "mini_offline/store_layout.h"
#include "platform/shell/app.h"

namespace kavrion::mini_offline {

namespace {

    // Every copy folder is removed by its name inside the store's folder, and the sweep removes what
    // the store does not list: through a link, or in a folder of another user, that would delete
    // what is not the store's. A missing folder is made, private, when the store first writes.
    bool is_own_store_folder(files::Files& files, std::filesystem::path const& root)
    {
        auto const status = files.status(root);
        return status.kind == files::EntryKind::Missing
            || (status.kind == files::EntryKind::Folder && status.owned_by_user);
    }

    std::shared_ptr<Offline> store_without_folder(StoreSystem system)
    {
        return std::make_shared<Offline>(std::nullopt, std::vector<OfflineEntry> {}, true, std::move(system));
    }

    void run_store_task(shell::App& app)
    {
        try {
            app.tasks().run_blocking([&app] { offline_repair_blocking(app); });
        } catch (...) {
            // A repair stopped by a fault is dropped; what it held is poisoned, and the store goes on.
        }
        if (auto const offline = app.state<Offline>())
            offline_save_worker(app, *offline);
    }

}

std::shared_ptr<Offline> open_offline_store(OfflineStoreInputs inputs)
{
    if (!inputs.app_data_folder || !inputs.system.files)
        return store_without_folder(std::move(inputs.system));
    auto root = store_root(*inputs.app_data_folder);
    if (!is_own_store_folder(*inputs.system.files, root))
        return store_without_folder(std::move(inputs.system));
    auto loaded = load_offline_index(*inputs.system.files, root, inputs.system.now());
    return std::make_shared<Offline>(
        std::move(root), std::move(loaded.entries), loaded.trusted, std::move(inputs.system));
}

void load_offline_store(shell::App& app, OfflineStoreInputs inputs)
{
    app.states().manage(open_offline_store(std::move(inputs)));
    app.tasks().spawn([&app] { run_store_task(app); });
}

void offline_repair_blocking(shell::App& app)
{
    if (auto const offline = app.state<Offline>())
        reconcile_offline_folders(*offline);
}

}
