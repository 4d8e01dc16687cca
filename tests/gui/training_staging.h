#pragma once

// The training workspace on the real runtime as opening it leaves it: a confirmed login, the view
// registered, ready, active and shown over the main window on the fake trainer of the official site,
// whose page has saved its settings.

#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/init_script.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_window_state.h"
#include "fake_service/fake_service.h"
#include "native_api/api_state.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "site/deployment.h"
#include "support/eventually.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kavrion::testing {

inline constexpr std::int64_t staged_now = 1'700'000'000;
inline constexpr std::uint64_t staged_login_generation = 3;

// A login confirmed at staged_login_generation, managed.
inline std::shared_ptr<native_api::ApiState> stage_login(shell::App& app)
{
    auto api
        = std::make_shared<native_api::ApiState>(std::nullopt, native_api::SessionRecord(), [] { return staged_now; });
    {
        auto record = api->record.lock();
        (*record)->generation = staged_login_generation;
        native_api::set_session(**record, { std::string(64, 'c'), staged_now + 3600 });
        (void)native_api::confirm_session_account(**record, staged_login_generation, "account-9", staged_now);
    }
    app.states().manage(api);
    return api;
}

// The login and the training workspace's states; the view's generation.
inline std::uint64_t stage_training(shell::App& app)
{
    stage_login(app);
    auto registry = std::make_shared<embedded_workspaces::EmbeddedState>();
    std::uint64_t generation = 0;
    {
        auto data = registry->data.lock();
        generation
            = embedded_workspaces::register_embedded_workspace(**data, "full-training", staged_login_generation, false);
        (*data)->workspaces["full-training"].ready = true;
    }
    {
        auto views = registry->views.lock();
        (*views)->active_workspace = "full-training";
        (*views)->workspaces["full-training"] = { "", std::nullopt, true };
    }
    app.states().manage(registry);
    app.states().manage(std::make_shared<ClientState>());
    app.states().manage(std::make_shared<embedded_workspaces::TrainingWindowState>());
    return generation;
}

// On the main thread: the view over "main", shown, on the fake trainer's page.
inline void open_training_view(
    shell::App& app, std::filesystem::path const& data_folder, shell::LogicalRect bounds, std::uint64_t generation)
{
    auto& views = app.runtime().child_views();
    auto const& label = embedded_workspaces::training_view_label();
    ASSERT_TRUE(views.create({ .label = label,
        .window_label = "main",
        .bounds = bounds,
        .data_folder = data_folder / "full-training",
        .init_script = embedded_workspaces::build_workspace_init_script("full-training", "dark", "zh-CN") }));
    ASSERT_TRUE(embedded_workspaces::register_training_presentation_handlers(app, generation));
    ASSERT_TRUE(views.show(label));
    ASSERT_TRUE(views.navigate(label, "https://" + std::string(deployment::primary_host) + "/aim-duel"));
}

// The trainer's page ran its script: it has saved its settings and told the service.
inline bool trainer_loaded()
{
    return eventually([] {
        for (auto const& request : FakeService::shared().requests())
            if (request.target == "/probe" && request.body == "training")
                return true;
        return false;
    });
}

}
