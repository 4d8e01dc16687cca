/*
 * Builds a gtest fixture around a headless app with one visible main window, whose invoke handler
 * dispatches every page call to the command table passed to the constructor. SetUp first asserts
 * that the build succeeded. It then confirms a login on the API record at login_generation and
 * hands the registry, API, client, training and fake-file states to the app, so the code under
 * test can find them while the test keeps its own handles. sign_out drops the session and moves
 * the record's generation past login_generation.
 */
#pragma once

// A visible main window on the headless runtime with the states every workspace test needs: an empty
// registry, a login confirmed at login_generation, the client and training states and the files, all
// managed.

#include "commands/command_table.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_window_state.h"
#include "native_api/api_state.h"
#include "platform/files/fake/fake_files.h"
#include "site/deployment.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

namespace kavrion::testing {

inline std::string official_page(std::string_view path, std::string_view host = deployment::primary_host)
{
    return "https://" + std::string(host) + std::string(path);
}

struct SignedInStage : ::testing::Test {
    // The API state's clock always returns this value, and the confirmed session expires 3600
    // seconds after it.
    static constexpr std::int64_t now = 1'700'000'000;
    static constexpr std::uint64_t first_login_generation = 7;
    // Not const because a derived stage moves it forward after a new sign-in; SetUp writes it into
    // the record and confirms under it.
    std::uint64_t login_generation = first_login_generation; // of the login the views are opened under

    // The page's calls reach the routed commands.
    explicit SignedInStage(commands::CommandTable routed = commands::CommandTable {})
        : builder(main_window_builder(std::move(routed)))
    {
    }

    // Declared before program because members are initialised in declaration order and HeadlessApp
    // is built from builder.
    shell::Builder builder;
    HeadlessApp program { builder };
    // Each state is held by shared_ptr so the test can still read and change it after manage hands
    // it to the app.
    std::shared_ptr<embedded_workspaces::EmbeddedState> registry
        = std::make_shared<embedded_workspaces::EmbeddedState>();
    std::shared_ptr<native_api::ApiState> api
        = std::make_shared<native_api::ApiState>(std::nullopt, native_api::SessionRecord(), [] { return now; });
    std::shared_ptr<ClientState> client = std::make_shared<ClientState>();
    std::shared_ptr<embedded_workspaces::TrainingWindowState> training
        = std::make_shared<embedded_workspaces::TrainingWindowState>();
    std::shared_ptr<files::FakeFiles> files = std::make_shared<files::FakeFiles>();

    shell::App& app() { return program.app(); }
    shell::HeadlessChildViews& views() { return program.runtime().views(); }

    void sign_out()
    {
        // The lock is held across both steps, so the dropped session and the new generation change
        // together.
        auto record = api->record.lock();
        native_api::drop_session(**record);
        // After this the record's generation is login_generation + 1, no longer the one the views
        // were opened under.
        ++(*record)->generation;
    }

    void SetUp() override
    {
        // A failed ASSERT returns from SetUp, so no session is set and no state is managed; the
        // build error is printed.
        ASSERT_TRUE(program.built()) << program.error();
        {
            // Stored before the confirm below, which is passed the same login_generation.
            auto record = api->record.lock();
            (*record)->generation = login_generation;
            // A 64-character token, valid for one hour past now.
            native_api::set_session(**record, { std::string(64, 'a'), now + 3600 });
            ASSERT_TRUE(native_api::confirm_session_account(**record, login_generation, "account-42", now));
        }
        app().states().manage(registry);
        app().states().manage(api);
        app().states().manage(client);
        app().states().manage(training);
        // Managed as the Files base type while the test keeps the FakeFiles pointer for
        // inspection.
        app().states().manage(std::shared_ptr<files::Files>(files));
    }

private:
    static shell::Builder main_window_builder(commands::CommandTable routed)
    {
        shell::Builder made;
        // The only window is "main"; each invoke from its page goes through table_handler over the
        // routed table.
        made.setup(create_window({ .label = "main", .url = "index.html", .visible = true }))
            .invoke_handler(commands::table_handler(std::move(routed)));
        return made;
    }
};

}
