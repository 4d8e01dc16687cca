#pragma once

// Workspace views over a visible main window on the headless runtime, each registered and ready
// under a confirmed login, with the page calls routed to the workspace commands.

#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/embedded_workspaces_commands.h"
#include "embedded_workspaces/signed_in_stage.h"
#include "embedded_workspaces/training_window_state.h"
#include "native_api/api_state.h"
#include "native_transport/poisoned_lock.h"
#include "site/deployment.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kavrion::testing {

struct WorkspaceStage : SignedInStage {
    using Script = shell::HeadlessChildViews::Script;
    using Operation = shell::HeadlessChildViews::Operation;

    WorkspaceStage()
        : SignedInStage(commands::CommandTable { embedded_workspaces::embedded_workspaces_commands() })
    {
    }

    // A workspace opened under the current login, its view over "main" on the page at path, hidden
    // and marked so unless visible.
    void open(std::string const& id, std::string_view path, bool visible = false)
    {
        {
            auto data = registry->data.lock();
            embedded_workspaces::register_embedded_workspace(**data, id, login_generation, false);
            (*data)->workspaces[id].ready = true;
        }
        (*registry->views.lock())->workspaces[id] = { official_page(path), std::nullopt, visible };
        auto const label = "workspace-" + id;
        ASSERT_TRUE(views().create({ .label = label, .window_label = "main", .bounds = { 0, 44, 800, 600 } }));
        ASSERT_TRUE(views().navigate(label, official_page(path)));
        if (visible) {
            ASSERT_TRUE(views().show(label));
        }
    }

    // The workspace stays open, but under a login that is no longer the current one.
    void outdate_login(std::string const& id)
    {
        (*registry->data.lock())->workspaces[id].session_generation = login_generation - 1;
    }

    ClientStatus status() { return **client->status.lock(); }
    embedded_workspaces::WorkspaceViews view_record() { return **registry->views.lock(); }
    std::vector<Script> scripts() { return views().scripts(); }
    // The scripts handed over after the first count.
    std::vector<Script> scripts_since(std::size_t count)
    {
        auto const all = scripts();
        return { all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end() };
    }
    bool visible(std::string const& id) { return views().view("workspace-" + id)->visible; }
    shell::LogicalRect bounds(std::string const& id) { return views().view("workspace-" + id)->bounds; }
};

}
