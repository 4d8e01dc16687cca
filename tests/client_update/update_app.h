/*
 * Builds a headless application for the update tests, with a hidden main window, a visible
 * mini-panel, the client-update command table as the invoke handler, and the update plugin
 * installed with a shared environment whose updater settings carry the test key's public text.
 * Tests reach the installed UpdateState, call commands as the main window, and collect the state
 * events sent to that window. The environment stays reachable through a shared pointer, and tests
 * change its fields, even after SetUp, to steer later commands.
 */
#pragma once

// An application on the headless runtime with the main window showing the application's page, the
// update state and the build's updater settings signed with a throwaway key, and the real command
// table.

#include "client_update/client_update_commands.h"
#include "client_update/update_install.h"
#include "client_update/update_state.h"
#include "commands/command_table.h"
#include "records/json_value.h"
#include "site/deployment.h"
#include "support/headless_app.h"
#include "support/minisign_test_key.h"
#include "support/windows.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kavrion::testing {

class UpdateAppTest : public ::testing::Test {
protected:
    MinisignTestKey key;
    std::shared_ptr<client_update::UpdateState> state; // as installed
    std::shared_ptr<client_update::UpdateEnvironment> environment
        = std::make_shared<client_update::UpdateEnvironment>(client_update::UpdateEnvironment {
            .settings = config::make_updater_settings(deployment::primary_host, key.public_key_text) });
    std::unique_ptr<HeadlessApp> program;

    void SetUp() override
    {
        shell::Builder builder;
        builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
            .setup(create_window({ .label = "mini-panel", .url = "mini/index.html" }))
            .invoke_handler(
                commands::table_handler(commands::CommandTable { client_update::client_update_commands() }));
        client_update::install(builder, environment);
        program = std::make_unique<HeadlessApp>(builder);
        // If the build fails, SetUp stops here with the app's error printed, and state stays null.
        ASSERT_TRUE(program->built()) << program->error();
        state = app().state<client_update::UpdateState>();
    }

    shell::App& app() { return program->app(); }

    HeadlessApp::Reply call(std::string const& command, std::string const& arguments = "{}")
    {
        return program->call("main", command, arguments);
    }

    // The payloads of every "client-update-state" sent to the main window so far.
    std::vector<records::JsonValue> events()
    {
        // The program is settled before the log is read, so the list covers the work that earlier
        // calls started.
        program->settle();
        std::vector<records::JsonValue> found;
        for (auto const& sent : program->runtime().emitted()) {
            // Only this event sent to the main window counts; anything sent to the mini-panel or
            // under another name is skipped.
            if (sent.window_label == "main" && sent.event == "client-update-state")
                found.push_back(records::parse_json_value(sent.payload).value());
        }
        return found;
    }

    static records::JsonValue reply_json(HeadlessApp::Reply const& reply)
    {
        // A rejected reply fails the test, but its text is still parsed. Text that is not JSON
        // gives a default-constructed JsonValue, so the caller's lookups fail as mismatches.
        EXPECT_TRUE(reply.resolved) << reply.text;
        auto parsed = records::parse_json_value(reply.text);
        return parsed ? std::move(*parsed) : records::JsonValue();
    }
};

}
