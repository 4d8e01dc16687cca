// The message channel and a page that is not one of the application's own, or a frame inside one,
// with the real GTK runtime in a network namespace of its own: the test serves
// "http://oriel.localhost/" on the loopback's port 80 itself, as any local program could.

#include "desktop/app_pages.h"
#include "gui/gtk_run.h"
#include "gui/loopback_server.h"
#include "main/command_table.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"
#include "records/record_io.h"
#include "support/private_network.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

// Tries everything a page could do with the channel, then tells the test server what it got.
constexpr char const* foreign_page = R"(<!doctype html>
<meta charset="utf-8"><title>foreign</title>
<script>
(async () => {
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.kavrion;
  const results = { hasBridge: Boolean(window.__KAVRION__), hasChannel: Boolean(channel), events: [] };
  const post = async (call) => {
    try {
      return { resolved: await channel.postMessage(JSON.stringify(call)) };
    } catch (error) {
      return { rejected: JSON.parse(error.message) };
    }
  };
  results.command = await post({ cmd: "window_action", args: { action: "minimize" } });
  results.listen = await post({ cmd: "plugin:event|listen", args: { event: "fixture-event" } });
  window.__KAVRION_DELIVER__ = (event) => results.events.push(event);
  await fetch("/ready", { method: "POST", body: "" });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await fetch("/report", { method: "POST", body: JSON.stringify(results) });
})();
</script>)";

class ForeignPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto const failure = enter_private_network();
        ASSERT_FALSE(failure.has_value()) << *failure;
        m_server.emplace(foreign_page);
        ASSERT_TRUE(m_server->listening());
    }

    // Opens the window "main" on the address, every command open to it, and runs the application
    // until the foreign page (the test server's) reports what it got, delivering it an event once it
    // listens: the channel must be there, and answer with refusals only.
    void expect_refusals_only(std::string const& url, shell::SchemeHandler serve = serve_gui_fixture())
    {
        std::atomic<int> handled { 0 };
        shell::Builder builder;
        builder.setup(create_window({ .label = "main", .url = url, .title = "refusals" }))
            .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
                ++handled;
                return invoke_handler(app, request);
            })
            .shell_command_policy([](shell::CallOrigin const&, std::string_view, std::string_view) { return true; });

        std::optional<std::string> report;
        auto const code = run_on_gtk(builder,
            { .data_folder = m_data.path(), .serve = std::move(serve), .drive = [&](shell::App& app) {
                 if (m_server->wait_for_post("/ready", 30s))
                     shell::emit_to(app.runtime(), "main", "fixture-event", "{}");
                 report = m_server->wait_for_post("/report", 30s);
                 app.exit(report ? 0 : 1);
             } });
        ASSERT_TRUE(code.ok()) << code.error().text();
        ASSERT_EQ(*code, 0) << "the foreign page did not report";

        auto const results = records::parse_json_value(*report);
        ASSERT_TRUE(results.ok()) << *report;
        EXPECT_EQ((*results)["hasBridge"], false);
        EXPECT_EQ((*results)["hasChannel"], true);
        EXPECT_EQ(records::write_record_compact((*results)["command"]), R"({"rejected":"此页面无权调用桌面功能"})");
        EXPECT_EQ(records::write_record_compact((*results)["listen"]), R"({"rejected":"此页面无权调用桌面功能"})");
        EXPECT_EQ(records::write_record_compact((*results)["events"]), "[]");
        EXPECT_EQ(handled.load(), 0);
    }

    TemporaryFolder m_data;
    std::optional<LoopbackServer> m_server;
};

// The policy of the application's pages, but for frames of the test server's loopback address.
std::vector<assets::PolicyDirective> policy_with_loopback_frames()
{
    static constexpr std::string_view loopback_frames[] = { "http://127.0.0.1" };
    std::vector<assets::PolicyDirective> policy;
    for (auto directive : config::security_policy()) {
        if (directive.name == "frame-src")
            directive.sources = loopback_frames;
        policy.push_back(directive);
    }
    return policy;
}

}

// The other platform's http form of the origin is a real loopback address here: the main window never
// goes there.
TEST_F(ForeignPage, TheMainWindowDoesNotNavigateToTheWebFormOfTheOrigin)
{
    records::JsonValue report;
    shell::Builder builder;
    builder
        .setup(create_window({ .label = "main",
            .url = "leave.html",
            .title = "leave fixture",
            .allow_navigation = allow_main_window_navigation }))
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            if (request.command != "report")
                return invoke_handler(app, request);
            report = request.arguments["results"];
            request.responder.resolve("null");
            app.exit(0);
            return true;
        });
    auto const code = run_on_gtk(builder, { .data_folder = m_data.path() });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0) << "the page did not report";
    EXPECT_EQ(report["stayed"], true);
    EXPECT_TRUE(m_server->requests().empty()) << ::testing::PrintToString(m_server->requests());
}

// Whatever puts another page in a view (here the view's own address), the shell answers its messages
// with the refusal only: no command runs, no subscription is taken, no event is delivered.
TEST_F(ForeignPage, TheChannelAnswersOtherPagesWithARefusalOnly) { expect_refusals_only("http://oriel.localhost/"); }

// A frame of another origin inside an application page posts to the same channel as the page's own
// bridge, and is refused as another page. No page of the program can hold such a frame (the policy
// says frame-src 'none', and the main window's navigation rule, which frames meet too, keeps them
// out): the test serves its page under a policy that allows loopback frames, in a window without a
// navigation rule.
TEST_F(ForeignPage, TheChannelAnswersAFrameInsideAnApplicationPageWithARefusalOnly)
{
    auto const policy = policy_with_loopback_frames();
    expect_refusals_only("framed.html", assets::app_scheme_handler(gui_fixture_asset_table(), policy));
}
