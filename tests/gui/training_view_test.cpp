// The training workspace's view over the main window on the real runtime, on the fake trainer of
// the official site: its saved settings read back, and the fullscreen presentation started by the
// page and ended by a real Escape key press.

#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/init_script.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_window_state.h"
#include "fake_service/fake_service.h"
#include "gui/gtk_run.h"
#include "gui/x11_windows.h"
#include "native_api/api_state.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"
#include "site/deployment.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/windows.h"
#include "training_preferences/training_query.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace std::chrono_literals;
using kavrion::testing::FakeService;

namespace {

constexpr std::int64_t now = 1'700'000'000;
constexpr std::uint64_t login_generation = 3;
constexpr shell::LogicalRect placed { 10, 50, 600, 400 };

struct Outcome {
    std::vector<std::string> failures;
    std::optional<training_preferences::TrainingPreferences> read_back;
    std::string size_after;
};

// The training workspace as opening it leaves it: registered, ready, active and shown under a
// confirmed login.
std::uint64_t stage_training(shell::App& app)
{
    auto api = std::make_shared<native_api::ApiState>(
        std::nullopt, native_api::SessionRecord(), [] { return now; }, nullptr);
    {
        auto record = api->record.lock();
        (*record)->generation = login_generation;
        native_api::set_session(**record, { std::string(64, 'c'), now + 3600 });
        (void)native_api::confirm_session_account(**record, login_generation, "account-9", now);
    }
    auto registry = std::make_shared<embedded_workspaces::EmbeddedState>();
    std::uint64_t generation = 0;
    {
        auto data = registry->data.lock();
        generation = embedded_workspaces::register_embedded_workspace(**data, "full-training", login_generation, false);
        (*data)->workspaces["full-training"].ready = true;
    }
    auto client = std::make_shared<ClientState>();
    {
        auto status = client->status.lock();
        (*status)->active_workspace = "full-training";
        (*status)->workspaces["full-training"] = { "", std::nullopt, true };
    }
    app.states().manage(api);
    app.states().manage(registry);
    app.states().manage(client);
    app.states().manage(std::make_shared<embedded_workspaces::TrainingWindowState>());
    return generation;
}

bool main_fullscreen(shell::App& app)
{
    auto const fullscreen = shell::ask_window(app.runtime(), "main", shell::WindowQuery::IsFullscreen);
    return fullscreen && *fullscreen;
}

bool presenting(shell::App& app)
{
    auto data = app.state<embedded_workspaces::TrainingWindowState>()->data.lock();
    return data && (*data)->presentation.has_value();
}

// What a script evaluated in the training view answers, waited for on a worker.
std::string evaluate(shell::App& app, std::string script)
{
    tasks::OneShot<std::string> answer;
    auto sender = answer.sender();
    auto handed = app.runtime().child_views().evaluate_for_json(embedded_workspaces::training_view_label(),
        std::move(script), [sender](Result<std::string> result) { sender.send(result ? *result : "(failed)"); });
    if (!handed)
        return "(not handed over)";
    return answer.receive_within(std::chrono::milliseconds(kavrion::testing::loaded_machine_ms))
        .value_or("(no answer)");
}

void drive(shell::App& app, std::uint64_t generation, Outcome& outcome)
{
    auto check = [&](bool ok, std::string const& what) {
        if (!ok)
            outcome.failures.push_back(what);
        return ok;
    };
    auto const& label = embedded_workspaces::training_view_label();
    if (!check(embedded_workspaces::set_training_view_bounds(app, label, { 10, 50, 600, 400 }).ok(), "placed"))
        return;
    bool const loaded = kavrion::testing::eventually(
        [] {
            for (auto const& request : FakeService::shared().requests())
                if (request.target == "/probe" && request.body == "training")
                    return true;
            return false;
        },
        20000);
    if (!check(loaded, "the trainer loaded"))
        return;

    // The diagnostics command's side: set the busy flag, hand over, wait at most 3 s.
    std::atomic<bool> in_progress { false };
    tasks::OneShot<training_preferences::TrainingPreferences> answer;
    auto busy = std::make_shared<tasks::BusyGuard>(*tasks::BusyGuard::try_take(in_progress));
    app.runtime().post([&app, generation, sender = answer.sender(), busy]() mutable {
        training_preferences::query_training_settings(
            { &app, login_generation, generation, std::move(sender), std::move(*busy) });
    });
    outcome.read_back = answer.receive_within(3s);
    check(kavrion::testing::eventually([&] { return !in_progress; }), "the busy flag was cleared");

    // A script evaluated through the view counts as the user's gesture.
    (void)app.runtime().child_views().focus(label);
    evaluate(app, "document.documentElement.requestFullscreen(); true");
    check(kavrion::testing::eventually([&] { return presenting(app); }), "the page's fullscreen presents");
    check(kavrion::testing::eventually([&] { return main_fullscreen(app); }), "the main window went fullscreen");

    kavrion::testing::ChildProcess({ "/usr/bin/xdotool", "key", "Escape" }, kavrion::testing::display_environment())
        .wait(5s);
    check(kavrion::testing::eventually([&] { return !presenting(app); }), "Escape ends the presentation");
    check(kavrion::testing::eventually([&] { return !main_fullscreen(app); }), "the main window left fullscreen");
    kavrion::testing::eventually([&] {
        outcome.size_after = evaluate(app, "[innerWidth, innerHeight]");
        return outcome.size_after == "[600,400]";
    });
}

TEST(TrainingView, ReadsTheSavedSettingsAndPresentsUntilEscape)
{
    FakeService::shared().reset();
    kavrion::testing::TemporaryFolder data;
    Outcome outcome;
    shell::Builder builder;
    builder.setup(kavrion::testing::create_window({ .label = "main", .url = "index.html", .inner_size = { 900, 600 } }))
        .setup([&](shell::App& app) -> Result<void> {
            auto const generation = stage_training(app);
            app.runtime().post([&app, &data, generation] {
                auto& views = app.runtime().child_views();
                auto const& label = embedded_workspaces::training_view_label();
                ASSERT_TRUE(views.create({ .label = label,
                    .window_label = "main",
                    .bounds = placed,
                    .data_folder = data.path() / "full-training",
                    .init_script
                    = embedded_workspaces::build_workspace_init_script("full-training", "dark", "zh-CN") }));
                ASSERT_TRUE(embedded_workspaces::register_training_presentation_handlers(app, generation));
                ASSERT_TRUE(views.show(label));
                ASSERT_TRUE(views.navigate(label, "https://" + std::string(deployment::primary_host) + "/aim-duel"));
            });
            app.tasks().spawn([&app, &outcome, generation] {
                drive(app, generation, outcome);
                app.exit(0);
            });
            return {};
        });
    auto const code = kavrion::testing::run_on_gtk(builder, { .data_folder = data.path() });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0);

    for (auto const& failure : outcome.failures)
        ADD_FAILURE() << failure;
    ASSERT_TRUE(outcome.read_back) << "no answer within 3 s";
    EXPECT_EQ(training_preferences::serialize_training_preferences(*outcome.read_back),
        R"({"dpi":800.0,"sensitivity":0.45,"source":"saved-training","reason":null})");
    EXPECT_EQ(outcome.size_after, "[600,400]") << "the view is back at its rectangle";
}

}
