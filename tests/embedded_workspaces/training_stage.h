#pragma once

// The training workspace's view over a visible main window, registered and shown under a confirmed
// login, on the headless runtime: what the presentation and the read-back need to act.

#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/signed_in_stage.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_window_state.h"
#include "native_api/api_state.h"
#include "site/deployment.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

namespace kavrion::testing {

inline std::string training_page(std::string_view path = "/aim-duel") { return official_page(path); }

struct TrainingStage : SignedInStage {
    std::uint64_t generation = 0;

    std::string const& label() { return embedded_workspaces::training_view_label(); }

    void SetUp() override
    {
        SignedInStage::SetUp();
        if (HasFatalFailure())
            return;
        generation = reopen();
        {
            auto views = registry->views.lock();
            (*views)->active_workspace = "full-training";
            (*views)->workspaces["full-training"] = { training_page(), std::nullopt, true };
        }
        ASSERT_TRUE(views().create({ .label = label(), .window_label = "main", .bounds = { 0, 44, 800, 600 } }));
    }

    // The training workspace registered again, ready: a new view generation.
    std::uint64_t reopen()
    {
        auto data = registry->data.lock();
        auto const made
            = embedded_workspaces::register_embedded_workspace(**data, "full-training", login_generation, false);
        (*data)->workspaces["full-training"].ready = true;
        return made;
    }

    Result<bool> place(records::Bounds bounds)
    {
        return embedded_workspaces::set_training_view_bounds(app(), label(), bounds);
    }

    void load(std::string const& url) { ASSERT_TRUE(views().navigate(label(), url)); }

    bool presenting()
    {
        auto data = training->data.lock();
        return (*data)->presentation.has_value();
    }

    shell::LogicalRect view_bounds() { return views().view(label())->bounds; }
    // Once the window requests made so far were carried out.
    bool main_fullscreen()
    {
        program.settle();
        return program.runtime().window("main")->fullscreen;
    }

    std::size_t exit_scripts()
    {
        std::size_t count = 0;
        for (auto const& script : views().scripts())
            count += script.text == embedded_workspaces::exit_fullscreen_script;
        return count;
    }

    // Placed, on the training page, shown: the presentation runs.
    void present()
    {
        ASSERT_TRUE(place({ 0, 44, 800, 600 }));
        load(training_page());
        embedded_workspaces::on_training_workspace_shown(app(), "full-training");
        ASSERT_TRUE(presenting());
    }
};

}
