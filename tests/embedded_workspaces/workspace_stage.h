#pragma once

// Workspace views over a visible main window on the headless runtime, each registered and ready
// under a confirmed login, with the page commands routed through the program's command table.

#include "config/deployment.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_window_state.h"
#include "main/command_table.h"
#include "native_api/api_state.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kavrion::testing {

inline std::string site_page(std::string_view path)
{
    return "https://" + std::string(deployment::primary_host) + std::string(path);
}

struct WorkspaceStage : ::testing::Test {
    static constexpr std::int64_t now = 1'700'000'000;
    static constexpr std::uint64_t login_generation = 7;
    using Script = shell::HeadlessChildViews::Script;
    using Operation = shell::HeadlessChildViews::Operation;

    shell::Builder builder = [] {
        shell::Builder made;
        made.setup(create_window({ .label = "main", .url = "index.html", .visible = true }))
            .invoke_handler(invoke_handler);
        return made;
    }();
    HeadlessApp program { builder };
    std::shared_ptr<embedded_workspaces::EmbeddedState> registry
        = std::make_shared<embedded_workspaces::EmbeddedState>();
    std::shared_ptr<native_api::ApiState> api = std::make_shared<native_api::ApiState>(
        std::nullopt, native_api::SessionRecord(), [] { return now; }, nullptr);
    std::shared_ptr<ClientState> client = std::make_shared<ClientState>();
    std::shared_ptr<embedded_workspaces::TrainingWindowState> training
        = std::make_shared<embedded_workspaces::TrainingWindowState>();

    shell::App& app() { return program.app(); }
    shell::HeadlessChildViews& views() { return program.runtime().views(); }

    void SetUp() override
    {
        ASSERT_TRUE(program.built()) << program.error();
        {
            auto record = api->record.lock();
            (*record)->generation = login_generation;
            native_api::set_session(**record, { std::string(64, 'a'), now + 3600 });
            ASSERT_TRUE(native_api::confirm_session_account(**record, login_generation, "account-42", now));
        }
        app().states().manage(registry);
        app().states().manage(api);
        app().states().manage(client);
        app().states().manage(training);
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
        (*client->status.lock())->workspaces[id] = { site_page(path), std::nullopt, visible };
        auto const label = "workspace-" + id;
        ASSERT_TRUE(views().create({ .label = label, .window_label = "main", .bounds = { 0, 44, 800, 600 } }));
        ASSERT_TRUE(views().navigate(label, site_page(path)));
        if (visible) {
            ASSERT_TRUE(views().show(label));
        }
    }

    // The workspace stays open, but under a login that is no longer the current one.
    void outdate_login(std::string const& id)
    {
        (*registry->data.lock())->workspaces[id].session_generation = login_generation - 1;
    }

    void sign_out()
    {
        auto record = api->record.lock();
        native_api::drop_session(**record);
        ++(*record)->generation;
    }

    void poison_client_state()
    {
        try {
            auto status = client->status.lock();
            throw std::runtime_error("a holder fails");
        } catch (std::runtime_error const&) {
        }
    }

    ClientStatus status() { return **client->status.lock(); }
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
