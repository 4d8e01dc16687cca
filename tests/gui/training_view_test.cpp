// The training workspace's view over the main window on the real runtime, on the fake trainer of
// the official site: its saved settings read back, and the fullscreen presentation started by the
// page or by showing the workspace, and ended each time by a real Escape key press.

#include "embedded_workspaces/training_presentation.h"
#include "fake_service/fake_service.h"
#include "gui/gtk_run.h"
#include "gui/training_staging.h"
#include "gui/x11_windows.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/windows.h"
#include "training_preferences/training_query.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace std::chrono_literals;
using kavrion::testing::FakeService;

namespace {

using kavrion::testing::staged_login_generation;
constexpr shell::LogicalRect placed { 10, 50, 600, 400 };

struct Outcome {
    std::vector<std::string> failures;
    std::optional<training_preferences::TrainingPreferences> read_back;
    std::string size_after;
};

bool main_window_is(shell::App& app, shell::WindowQuery query)
{
    auto const answer = shell::ask_window(app.runtime(), "main", query);
    return answer && *answer;
}

bool main_fullscreen(shell::App& app) { return main_window_is(app, shell::WindowQuery::IsFullscreen); }

bool presenting(shell::App& app)
{
    auto data = app.state<embedded_workspaces::TrainingWindowState>()->data.lock();
    return data && (*data)->presentation.has_value();
}

void xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "/usr/bin/xdotool");
    kavrion::testing::ChildProcess(arguments, kavrion::testing::display_environment()).wait(5s);
}

// How many Escape key presses the trainer's page has answered so far.
std::size_t escapes_answered()
{
    auto const requests = FakeService::shared().requests();
    return std::ranges::count_if(
        requests, [](auto const& request) { return request.target == "/probe" && request.body == "escape answered"; });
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
    if (!check(kavrion::testing::trainer_loaded(), "the trainer loaded"))
        return;

    // The diagnostics command's side: set the busy flag, hand over, wait at most 3 s.
    std::atomic<bool> in_progress { false };
    tasks::OneShot<training_preferences::TrainingPreferences> answer;
    auto busy = std::make_shared<tasks::BusyGuard>(*tasks::BusyGuard::try_take(in_progress));
    app.runtime().post([&app, generation, sender = answer.sender(), busy]() mutable {
        training_preferences::query_training_settings(
            { &app, staged_login_generation, generation, std::move(sender), std::move(*busy) });
    });
    outcome.read_back = answer.receive_within(3s);
    check(kavrion::testing::eventually([&] { return !in_progress; }), "the busy flag was cleared");

    // The keyboard goes back to the main page at a presentation's end only from an active main window.
    (void)shell::request_window(app.runtime(), "main", shell::WindowRequest::Focus);
    check(kavrion::testing::eventually([&] { return main_window_is(app, shell::WindowQuery::HasFocus); }),
        "the main window is active");
    // Each presentation ends at its first Escape, with no click into the view first. The key is let go
    // only once the presentation has ended and the keyboard has gone to the main page, and the page
    // leaves an Escape that ends a presentation the workspace started unhandled, which comes back
    // from the page after that too: neither may cost the next presentation its first key.
    struct Start {
        char const* name;
        bool by_page;
    };
    constexpr Start starts[] = {
        { "the page's fullscreen", true },
        { "the workspace shown", false },
        { "the workspace shown again", false },
    };
    std::size_t answered = 0;
    for (auto const& [name, by_page] : starts) {
        std::string const round = std::string(name) + ": ";
        if (by_page) {
            // A script evaluated through the view counts as the user's gesture.
            (void)app.runtime().child_views().focus(label);
            evaluate(app, "document.documentElement.requestFullscreen(); true");
        } else {
            embedded_workspaces::on_training_workspace_shown(app, "full-training");
        }
        if (!check(kavrion::testing::eventually([&] { return presenting(app) && main_fullscreen(app); }),
                round + "presents in a fullscreen main window"))
            return;
        xdotool({ "keydown", "Escape" });
        bool const ended = kavrion::testing::eventually([&] { return !presenting(app) && !main_fullscreen(app); });
        xdotool({ "keyup", "Escape" });
        if (!check(ended, round + "Escape ends the presentation and the main window's fullscreen"))
            return;
        // The engine takes an Escape from a page in element fullscreen to leave it; the page never
        // sees it. Another Escape the page answers: the next round begins after that.
        if (by_page)
            continue;
        if (!check(kavrion::testing::eventually([&] { return escapes_answered() == answered + 1; }),
                round + "the page answered the Escape"))
            return;
        ++answered;
    }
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
            auto const generation = kavrion::testing::stage_training(app);
            app.runtime().post([&app, &data, generation] {
                kavrion::testing::open_training_view(app, data.path(), placed, generation);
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
