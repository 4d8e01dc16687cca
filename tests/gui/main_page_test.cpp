// The client's own main page in the real web view, opened hidden as the client opens it. A hidden
// WebKitGTK view paints no frames, so only the handshake's own time limits let it reach "ready".

#include "assets/embedded_asset_table.h"
#include "assets/scheme_handler.h"
#include "config/security_policy.h"
#include "desktop/app_pages.h"
#include "gui/gtk_run.h"
#include "platform/shell/app.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace std::chrono_literals;

namespace {

// The reply every api_request gets: a success whose user is null.
constexpr std::string_view signed_out = R"({"ok":true,"status":200,"data":{"user":null}})";

}

TEST(MainPage, AHiddenWindowsPageReportsReadyWhileItIsStillHidden)
{
    kavrion::testing::TemporaryFolder data;
    std::optional<bool> visible_at_ready;
    shell::Builder builder;
    builder
        .setup(kavrion::testing::create_window({ .label = "main",
            .url = "index.html",
            .visible = false,
            .allow_navigation = allow_main_window_navigation }))
        .shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
            // Only the window "main" may call the shell's commands.
            return origin.window_label == "main";
        })
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            // Visibility is sampled when the page sends its ready action. A page that never gets
            // there leaves the loop to the watchdog's code 2.
            if (request.command == "window_action" && request.arguments["action"] == "ready") {
                auto const visible = app.runtime().query("main", shell::WindowQuery::IsVisible);
                visible_at_ready = visible && *visible;
                app.exit(0);
            }
            // Every call, ready included, is resolved so the page's awaits complete. api_request
            // gets signed_out; every other call gets null.
            request.responder.resolve(std::string(request.command == "api_request" ? signed_out : "null"));
            return true;
        });
    auto const code = kavrion::testing::run_on_gtk(builder,
        { .data_folder = data.path(),
            .serve = assets::app_scheme_handler(assets::embedded_asset_table(), config::security_policy()) });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0) << "the page never reported ready";
    // visible_at_ready stays empty only if ready never came, and the exit-code assertion has
    // already stopped the test in that case.
    EXPECT_EQ(visible_at_ready, false);
}
