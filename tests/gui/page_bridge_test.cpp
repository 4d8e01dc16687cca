// The real GTK runtime with a fixture page: the bridge, events, the security policy and the
// navigation and new-window rules, as a page sees them.

#include "desktop/app_pages.h"
#include "gui/gui_fixture.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "platform/shell/window_requests.h"
#include "records/record_io.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <thread>

using kavrion::testing::create_window;
using namespace kavrion;
using namespace std::chrono_literals;

namespace {

// Ends the loop with code 2 if the page never reports.
class Watchdog {
public:
    Watchdog(shell::App& app, std::chrono::seconds limit)
        : m_thread([this, &app, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [&] { return m_finished; }))
                app.exit(2);
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

bool fixture_commands(shell::App& app, shell::InvokeRequest& request, records::JsonValue& report)
{
    if (request.command == "echo_back") {
        request.responder.resolve(records::write_record_compact(request.arguments));
    } else if (request.command == "refuse_me") {
        request.responder.reject("此页面无权调用桌面功能");
    } else if (request.command == "emit_back") {
        shell::emit_to(app.runtime(), "main", "fixture-event", R"({"n":1,"text":"</script><b>"})");
        request.responder.resolve("null");
    } else if (request.command == "report") {
        report = request.arguments["results"];
        request.responder.resolve("null");
        app.exit(0);
    } else {
        return false;
    }
    return true;
}

}

TEST(PageBridge, APageSeesTheBridgeThePolicyAndTheRules)
{
    kavrion::testing::TemporaryFolder data;
    auto runtime = shell::make_gtk_runtime(
        { .default_data_folder = data.path(), .serve = kavrion::testing::serve_gui_fixture() });
    ASSERT_TRUE(runtime.ok()) << runtime.error().text();

    records::JsonValue report;
    shell::Builder builder;
    builder
        .setup(create_window({ .label = "main",
            .url = "index.html",
            .title = "bridge fixture",
            .allow_navigation = allow_main_window_navigation }))
        .invoke_handler(
            [&](shell::App& app, shell::InvokeRequest& request) { return fixture_commands(app, request, report); })
        .shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
            return origin.window_label == "main";
        });
    auto built = builder.build(std::move(*runtime), {});
    ASSERT_TRUE(built.ok()) << built.error().text();
    int code = 0;
    {
        Watchdog watchdog(*built->app, 30s);
        code = built->app->run();
    }
    ASSERT_EQ(code, 0) << "the page did not report";

    EXPECT_EQ(report["hasBridge"], true);
    EXPECT_EQ(
        records::write_record_compact(report["echo"]), R"({"resolved":{"text":"汉字 \"quoted\" </script>","n":1.5}})");
    EXPECT_EQ(records::write_record_compact(report["fail"]), R"({"rejected":"此页面无权调用桌面功能"})");
    EXPECT_EQ(records::write_record_compact(report["unknown"]), R"({"rejected":"Command no_such_command not found"})");
    EXPECT_EQ(records::write_record_compact(report["event"]), R"({"n":1,"text":"</script><b>"})");
    EXPECT_EQ(report["windowOpen"], true);
    EXPECT_EQ(report["storage"], "kept");
    EXPECT_EQ(report["dialog"], "function");
    EXPECT_EQ(report["stayed"], true);
    EXPECT_EQ(report["injectedRan"], false);
    EXPECT_EQ(report["handlerRan"], false);
}

// The sign-in scene's clip is H.264 in MP4; the web view needs a decoder for it (scripts/setup).
TEST(PageBridge, TheSignInSceneClipCanBeDecoded)
{
    kavrion::testing::TemporaryFolder data;
    auto runtime = shell::make_gtk_runtime({ .default_data_folder = data.path(), .serve = serve_fixture });
    ASSERT_TRUE(runtime.ok()) << runtime.error().text();

    records::JsonValue report;
    shell::Builder builder;
    builder
        .setup([](shell::App& app) {
            return app.runtime().create_window({ .label = "main",
                .url = "scene.html",
                .title = "scene fixture",
                .allow_navigation = allow_main_window_navigation });
        })
        .invoke_handler(
            [&](shell::App& app, shell::InvokeRequest& request) { return fixture_commands(app, request, report); })
        .shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
            return origin.window_label == "main";
        });
    auto built = builder.build(std::move(*runtime), {});
    ASSERT_TRUE(built.ok()) << built.error().text();
    int code = 0;
    {
        Watchdog watchdog(*built->app, 30s);
        code = built->app->run();
    }
    ASSERT_EQ(code, 0) << "the page did not report";
    EXPECT_EQ(report["mp4"], "probably");
}
