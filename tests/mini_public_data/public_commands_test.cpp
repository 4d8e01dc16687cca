/*
 * Drives the assistant's public-data commands through the real command table in a headless app
 * whose requests go to a shared fake service. start() tears down any earlier app, resets the
 * service, builds public data whose panel check reads panel_open, creates a hidden main window and
 * three mini windows, manages the data as app state and installs the command handler. Every test
 * calls start before routing replies, because the reset clears routes and the request log. fetch()
 * sends the fetch command from a named window. The tests check which windows and paths reach the
 * service, that a closed or hidden panel sends nothing, and that a cancel from another mini window
 * ends a running fetch.
 */
#include "commands/command_table.h"
#include "fake_service/fake_service.h"
#include "mini/mini_caller.h"
#include "mini_public_data/mini_public_data_commands.h"
#include "mini_public_data/public_data.h"
#include "mini_public_data/public_fetch.h"
#include "site/deployment.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace kavrion::testing {
namespace {

    using namespace mini_public_data;

    constexpr std::string_view catalogue = "/api/lineups/catalog";

    // The assistant's three windows and the main window, the public data with a panel whose
    // openness the test sets, and the real command table.
    class PublicCommandsTest : public ::testing::Test {
    protected:
        FakeService& service = FakeService::shared();
        std::atomic<bool> panel_open { true };
        std::shared_ptr<PublicData> data;
        std::unique_ptr<HeadlessApp> program;

        void start(bool panel_visible = true)
        {
            // The old app is dropped before the shared service is reset, so a second start in the
            // same test, as in the closed/hidden loop, begins with no routes and an empty request
            // log.
            program.reset();
            service.reset();
            // The callback reads panel_open on each call, so a test can change it after start.
            // value() requires the client to build.
            data = build_public_data_client([this](shell::App&) { return panel_open.load(); }).value();
            shell::Builder builder;
            builder.setup(create_window({ .label = "main", .url = "index.html", .visible = false }));
            for (auto const* label : { "mini-ball", "mini-panel", "mini-card" }) {
                // Only mini-panel follows panel_visible. The ball and the card are always created
                // visible.
                bool const visible = std::string_view(label) != "mini-panel" || panel_visible;
                builder.setup(create_window({ .label = label, .url = "mini/index.html", .visible = visible }));
            }
            builder
                .setup([this](shell::App& app) {
                    app.states().manage(data);
                    return Result<void>();
                })
                .invoke_handler(
                    commands::table_handler(commands::CommandTable { mini_public_data::mini_public_data_commands() }));
            program = std::make_unique<HeadlessApp>(builder);
            // A failed ASSERT in a helper returns only from start, not from the calling test.
            ASSERT_TRUE(program->built()) << program->error();
        }

        HeadlessApp::Reply fetch(char const* window, std::string_view path)
        {
            // The path is pasted into the JSON unescaped, so it must hold no quote or backslash.
            // Every path used here is plain.
            return program->call(window, "fetch_public_json", R"({"path":")" + std::string(path) + R"("})");
        }
    };

    // Two cases resolve, and the service must log exactly two requests. So id 0, the account path,
    // the other mini windows and main are all refused before anything is sent.
    TEST_F(PublicCommandsTest, FetchesPublicPathsForThePanelOnly)
    {
        start();
        service.route("GET", catalogue, json_reply(200, R"({"schemaVersion":1,"lineups":[]})"));
        service.route("GET", "/api/lineups/1", json_reply(200, R"({"lineup":{"id":1}})"));
        struct Case {
            char const* window;
            std::string_view path;
            bool resolved;
            std::string text;
        };
        Case const cases[] = {
            { "mini-panel", catalogue, true, R"({"schemaVersion":1,"lineups":[]})" },
            { "mini-panel", "/api/lineups/1", true, R"({"lineup":{"id":1}})" },
            { "mini-panel", "/api/lineups/0", false, std::string(address_refused_text) },
            { "mini-panel", "/api/account", false, std::string(address_refused_text) },
            { "mini-card", catalogue, false, std::string(address_refused_text) },
            { "mini-ball", catalogue, false, std::string(address_refused_text) },
            { "main", catalogue, false, std::string(mini::not_mini_caller_text) },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(c.window) + " " + std::string(c.path));
            auto const reply = fetch(c.window, c.path);
            EXPECT_EQ(reply.resolved, c.resolved);
            EXPECT_EQ(reply.text, c.text);
        }
        EXPECT_EQ(service.requests().size(), 2u);
    }

    TEST_F(PublicCommandsTest, AClosedOrHiddenPanelSendsNothing)
    {
        // In the closed pass panel_open is false and the panel window is visible. In the hidden
        // pass panel_open is true but the window starts hidden. Either condition alone cancels the
        // fetch before it sends.
        for (bool const hidden : { false, true }) {
            SCOPED_TRACE(hidden ? "hidden" : "closed");
            panel_open = hidden;
            start(!hidden);
            // The route is set after start, because start resets the service.
            service.route("GET", catalogue, json_reply(200, "{}"));
            auto const reply = fetch("mini-panel", catalogue);
            EXPECT_FALSE(reply.resolved);
            EXPECT_EQ(reply.text, request_cancelled_text);
            EXPECT_TRUE(service.requests().empty());
        }
    }

    TEST_F(PublicCommandsTest, ACancelFromAnyAssistantWindowEndsTheRunningFetch)
    {
        start();
        auto slow = json_reply(200, "{}");
        // The 900 ms body delay keeps the fetch running while the cancel is sent.
        slow.body_delay_ms = 900;
        service.route("GET", catalogue, slow);
        auto running = std::async(std::launch::async, [&] { return fetch("mini-panel", catalogue); });
        // Waiting until the service logs the request makes the cancel arrive after the fetch has
        // begun, not before it.
        while (service.requests().empty())
            std::this_thread::yield();
        // The cancel comes from mini-card, not from the panel that started the fetch, and it
        // resolves with JSON null.
        auto const cancelled = program->call("mini-card", "cancel_public_requests");
        EXPECT_TRUE(cancelled.resolved);
        EXPECT_EQ(cancelled.text, "null");
        auto const reply = running.get();
        EXPECT_FALSE(reply.resolved);
        EXPECT_EQ(reply.text, request_cancelled_text);

        EXPECT_EQ(program->call("main", "cancel_public_requests").text, mini::not_mini_caller_text);
    }

}
}
