// The rules every backend shares, seen through the headless one.

#include "platform/shell/window_requests.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using kavrion::testing::create_window;
using namespace kavrion;
using namespace kavrion::shell;
using kavrion::testing::HeadlessApp;

namespace {

// Holds a pointer to the headless runtime taken before the builder owns it, so the test can still
// inspect it; app is null if the build failed.
struct Built {
    std::unique_ptr<App> app;
    HeadlessRuntime* runtime = nullptr;
};

// An application whose loop the test runs itself, on its own thread.
Built build(Builder& builder)
{
    auto runtime = std::make_unique<HeadlessRuntime>();
    HeadlessRuntime* headless = runtime.get();
    // No setup windows are needed; tests that use this add or request windows themselves.
    auto built = builder.build(std::move(runtime), {});
    EXPECT_TRUE(built.ok()) << (built.ok() ? "" : built.error().text());
    return { built.ok() ? std::move(built->app) : nullptr, headless };
}

}

TEST(Runtime, JoinsRelativeAddressesToTheApplicationsOrigin)
{
    EXPECT_EQ(window_address("index.html"), "oriel://localhost/index.html");
    EXPECT_EQ(window_address("mini/index.html?window=ball"), "oriel://localhost/mini/index.html?window=ball");
    EXPECT_EQ(window_address("https://app.kavrion.example/maps"), "https://app.kavrion.example/maps");
}

TEST(Runtime, RefusesASecondWindowOfOneLabelAndNamesAMissingOne)
{
    Builder builder;
    auto built = build(builder);
    auto& runtime = built.app->runtime();
    ASSERT_TRUE(runtime.create_window({ .label = "main", .url = "index.html" }).ok());
    auto again = runtime.create_window({ .label = "main", .url = "other.html" });
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().text(), "a window labelled main already exists");
    // The refused second window left the first one's page as it was.
    EXPECT_EQ(built.runtime->window("main")->page_url, "oriel://localhost/index.html");

    EXPECT_EQ(runtime.apply("mini-ball", WindowRequest::Show).error().text(), "window mini-ball not found");
    EXPECT_EQ(
        runtime.start_resize_drag("mini-ball", ResizeDirection::North).error().text(), "window mini-ball not found");
    EXPECT_EQ(runtime.query("mini-ball", WindowQuery::IsVisible).error().text(), "window mini-ball not found");
    EXPECT_EQ(runtime.page_url("mini-ball"), std::nullopt);
    // None of the calls for the unknown window reached the backend.
    EXPECT_TRUE(built.runtime->requests().empty());
}

TEST(Runtime, EventsReachOnlyTheApplicationsOwnPages)
{
    Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html" }))
        .setup(create_window({ .label = "workspace-maps", .url = "https://app.kavrion.example/" }));
    HeadlessApp program(builder);
    // on_loop runs the work on the loop's thread.
    program.on_loop([&] {
        auto& runtime = program.app().runtime();
        runtime.emit("main", "desktop-home", "null");
        runtime.emit("workspace-maps", "desktop-home", "null");
        runtime.emit("mini-ball", "desktop-home", "null");
    });
    program.runtime().navigate("main", "https://elsewhere.example/");
    program.on_loop([&] { program.app().runtime().emit("main", "after-navigation", "{}"); });
    // Only the first emit to main was recorded. workspace-maps shows an outside https page,
    // mini-ball does not exist, and after navigating main is outside too, so its later event is
    // dropped.
    EXPECT_EQ(
        program.runtime().emitted(), (std::vector<HeadlessRuntime::Emitted> { { "main", "desktop-home", "null" } }));
}

TEST(Runtime, TheLastWindowsEndEndsTheApplicationUnlessAListenerKeepsIt)
{
    int close_requests = 0;
    std::vector<std::string> destroyed;
    Builder builder;
    builder.setup(create_window({ .label = "main", .url = "index.html" }))
        .setup(create_window({ .label = "mini-ball", .url = "mini/index.html" }))
        .on_window_event([&](App&, WindowEvent& event) {
            if (event.kind == WindowEvent::Kind::Destroyed)
                destroyed.push_back(event.label);
            if (event.kind == WindowEvent::Kind::CloseRequested && event.label == "main")
                event.prevent_close = ++close_requests == 1; // kept once, as in the tray
        });
    auto built = build(builder);
    auto& runtime = built.app->runtime();
    // The three closes are queued before the loop runs. The first close of main is prevented,
    // mini-ball is destroyed, and the second close of main goes through. So there are two close
    // requests, the destroyed order is mini-ball then main, and run returns 0.
    for (auto label : { "main", "mini-ball", "main" })
        ASSERT_TRUE(request_window(runtime, label, WindowRequest::Close).ok());
    EXPECT_EQ(built.app->run(), 0);
    EXPECT_EQ(close_requests, 2);
    EXPECT_EQ(destroyed, (std::vector<std::string> { "mini-ball", "main" }));
}
