// A workspace's child view over the main window on the real runtime, its pages from the fake
// official site through the test service's proxy: what the site's page sees of the client.

#include "site/deployment.h"
#include "embedded_workspaces/init_script.h"
#include "fake_service/fake_service.h"
#include "gui/gtk_run.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "support/eventually.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kavrion;
using namespace std::chrono_literals;
using kavrion::testing::FakeService;
using kavrion::testing::LoggedRequest;

namespace {

constexpr std::string_view label = "workspace-full-maps";

// Waits, on a worker, until the service has logged a request that found() accepts.
std::optional<LoggedRequest> await_request(std::function<bool(LoggedRequest const&)> const& found)
{
    for (auto deadline
         = std::chrono::steady_clock::now() + std::chrono::milliseconds(kavrion::testing::loaded_machine_ms);
         std::chrono::steady_clock::now() < deadline;) {
        for (auto const& request : FakeService::shared().requests()) {
            if (found(request))
                return request;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

struct Outcome {
    std::optional<LoggedRequest> probe;
    std::optional<LoggedRequest> outside;
};

TEST(WorkspaceView, TheSitePageIsFittedAndSeesNothingOfTheClient)
{
    FakeService::shared().reset();
    kavrion::testing::TemporaryFolder data;
    Outcome outcome;
    shell::Builder builder;
    builder.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html", .inner_size = { 900, 600 } }))
        .setup([&](shell::App& app) -> Result<void> {
            app.runtime().post([&app, &data] {
                auto& views = app.runtime().child_views();
                ASSERT_TRUE(views.create({ .label = std::string(label),
                    .window_label = "main",
                    .bounds = { 10, 50, 600, 400 },
                    .data_folder = data.path() / "full-maps",
                    .init_script = embedded_workspaces::build_workspace_init_script("full-maps", "light", "zh-CN") }));
                ASSERT_TRUE(views.show(label));
                ASSERT_TRUE(views.navigate(label, "https://" + std::string(deployment::primary_host) + "/maps"));
            });
            app.tasks().spawn([&app, &outcome] {
                outcome.probe = await_request([](LoggedRequest const& r) { return r.target == "/probe"; });
                if (outcome.probe) {
                    static_cast<void>(app.runtime().child_views().navigate(label, "https://example.com/"));
                    outcome.outside
                        = await_request([](LoggedRequest const& r) { return r.target == "example.com:443"; });
                }
                app.exit(0);
            });
            return {};
        });
    auto const code = kavrion::testing::run_on_gtk(builder, { .data_folder = data.path() });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0);

    ASSERT_TRUE(outcome.probe) << "the page did not report";
    auto const report = nlohmann::json::parse(outcome.probe->body);
    EXPECT_EQ(report["workspace"], "full-maps") << "the global could be changed";
    EXPECT_EQ(report["redefined"], false);
    EXPECT_EQ(report["clientClass"], true);
    EXPECT_EQ(report["styles"], 1);
    EXPECT_EQ(report["headerShown"], false);
    EXPECT_EQ(report["bridge"], false);
    EXPECT_EQ(report["handler"], false);
    EXPECT_EQ(report["frameWorkspace"], false);
    EXPECT_EQ(report["frameVersion"], false);
    EXPECT_EQ(report["frameClientClass"], false);

    ASSERT_TRUE(outcome.outside) << "the outside host was not asked of the proxy";
    EXPECT_EQ(outcome.outside->method, "CONNECT");
}

}
