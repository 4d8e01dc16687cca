// Two workspace views over the main window on the real runtime, their pages from the fake official
// site: the main page shows, moves and hides them with its commands, and hiding the main window to
// the tray pauses the visible page's media until the window is shown again.

#include "desktop/client_state.h"
#include "desktop/desktop_hooks.h"
#include "desktop/desktop_state.h"
#include "desktop/main_window.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/init_script.h"
#include "embedded_workspaces/training_window_state.h"
#include "embedded_workspaces/workspace_media.h"
#include "fake_service/fake_service.h"
#include "gui/gtk_run.h"
#include "gui/x11_windows.h"
#include "main/command_table.h"
#include "native_api/api_state.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"
#include "records/record_io.h"
#include "site/deployment.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/windows.h"
#include "tasks/one_shot.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace kavrion;
using namespace std::chrono_literals;

namespace {

constexpr std::int64_t now = 1'700'000'000;
constexpr std::uint64_t login_generation = 5;

struct View {
    std::string id;
    std::string path;
};
View const views[] = { { "full-maps", "/maps" }, { "full-tools", "/crosshairs" } };

std::string label_of(std::string const& id) { return "workspace-" + id; }

// How each view looks to its page after each step of the main page: its visibility state and
// viewport size. A view that was never shown has had no size of its own yet: only its state counts.
struct Expected {
    char const* checkpoint;
    char const* maps;
    char const* tools;
};
Expected const expected[] = {
    { "loaded", "\"hidden", "\"hidden" },
    { "activateMaps", "\"visible 500x300\"", "\"hidden" },
    { "activateTools", "\"hidden 500x300\"", "\"visible 400x250\"" },
    { "resizeTools", "\"hidden 500x300\"", "\"visible 320x200\"" },
    { "hideAll", "\"hidden 500x300\"", "\"hidden 320x200\"" },
};

// What opening leaves behind for both views, under a confirmed login; the main window kept in the
// tray on close, with the workspaces' media hooks the program's set-up hands in.
void stage(shell::App& app)
{
    auto api = std::make_shared<native_api::ApiState>(std::nullopt, native_api::SessionRecord(), [] { return now; });
    {
        auto record = api->record.lock();
        (*record)->generation = login_generation;
        native_api::set_session(**record, { std::string(64, 'd'), now + 3600 });
        (void)native_api::confirm_session_account(**record, login_generation, "account-5", now);
    }
    auto registry = std::make_shared<embedded_workspaces::EmbeddedState>();
    for (auto const& view : views) {
        {
            auto data = registry->data.lock();
            embedded_workspaces::register_embedded_workspace(**data, view.id, login_generation, false);
            (*data)->workspaces[view.id].ready = true;
        }
        (*registry->views.lock())->workspaces[view.id]
            = { "https://" + std::string(deployment::primary_host) + view.path, std::nullopt, false };
    }
    auto desktop = std::make_shared<DesktopState>();
    (*desktop->status.lock())->tray_available = true;
    app.states().manage(api);
    app.states().manage(registry);
    app.states().manage(std::make_shared<ClientState>());
    app.states().manage(desktop);
    app.states().manage(std::make_shared<embedded_workspaces::TrainingWindowState>());
    app.states().manage(std::make_shared<DesktopHooks>(DesktopHooks {
        .pause_all_workspace_media = embedded_workspaces::pause_all_workspace_media,
        .resume_workspace_media = embedded_workspaces::resume_workspace_media,
    }));
}

// What a script evaluated in a workspace view answers, as JSON text; waited for on a worker.
std::string evaluate(shell::App& app, std::string const& id, std::string script)
{
    tasks::OneShot<std::string> answer;
    auto sender = answer.sender();
    auto handed = app.runtime().child_views().evaluate_for_json(label_of(id), std::move(script),
        [sender](Result<std::string> result) { sender.send(result ? *result : "(failed)"); });
    if (!handed)
        return "(not handed over)";
    return answer.receive_within(std::chrono::milliseconds(kavrion::testing::loaded_machine_ms))
        .value_or("(no answer)");
}

// The view as its page sees it: whether it is on screen and the size of its viewport.
std::string seen(shell::App& app, std::string const& id)
{
    return evaluate(app, id, "document.visibilityState + ' ' + innerWidth + 'x' + innerHeight");
}

std::string media_hidden(shell::App& app, std::string const& id)
{
    return evaluate(app, id, "window.__kavrionDesktopMedia ? window.__kavrionDesktopMedia.hidden : null");
}

bool loaded(shell::App& app, std::string const& id)
{
    return evaluate(app, id, "document.readyState + ' ' + location.protocol") == "\"complete https:\"";
}

struct Outcome {
    std::map<std::string, std::map<std::string, std::string>> seen; // checkpoint, then view
    std::vector<std::string> media; // the visible view's record: before, hidden to the tray, shown again
    records::JsonValue results;
};

// With KAVRION_GUI_SHOTS set, a picture of the screen in that folder, each view tinted so that the
// picture shows where it lies.
void save_screenshot(shell::App& app, std::string const& name)
{
    char const* folder = std::getenv("KAVRION_GUI_SHOTS");
    if (!folder)
        return;
    (void)evaluate(app, "full-maps", "document.documentElement.style.background = '#3a7'");
    (void)evaluate(app, "full-tools", "document.documentElement.style.background = '#c53'");
    std::this_thread::sleep_for(1s); // the views paint the tint; only when pictures are asked for
    kavrion::testing::ChildProcess(
        { "/usr/bin/import", "-window", "root", std::string(folder) + "/workspaces-" + name + ".png" },
        kavrion::testing::display_environment())
        .wait(10s);
}

// On a worker, after the page's step: what each view looks like now; after the resize, a round
// trip of the main window through the tray.
void checkpoint(shell::App& app, std::string const& name, Outcome& outcome)
{
    for (auto const& view : views)
        kavrion::testing::eventually([&] { return loaded(app, view.id); });
    // The page learns of a new size or visibility a frame later: the views are looked at until they
    // show what the step asked for, or the time is up.
    auto const row = std::ranges::find_if(expected, [&](Expected const& e) { return e.checkpoint == name; });
    auto look = [&] {
        auto& now_seen = outcome.seen[name];
        now_seen = { { "full-maps", seen(app, "full-maps") }, { "full-tools", seen(app, "full-tools") } };
        return row != std::end(expected) && now_seen["full-maps"].starts_with(row->maps)
            && now_seen["full-tools"].starts_with(row->tools);
    };
    kavrion::testing::eventually(look);
    save_screenshot(app, name);
    if (name != "resizeTools")
        return;
    outcome.media.push_back(media_hidden(app, "full-tools"));
    (void)shell::request_window(app.runtime(), "main", shell::WindowRequest::Close);
    kavrion::testing::eventually([&] { return media_hidden(app, "full-tools") == "true"; });
    outcome.media.push_back(media_hidden(app, "full-tools"));
    show_main_window(app);
    kavrion::testing::eventually([&] { return media_hidden(app, "full-tools") == "false"; });
    outcome.media.push_back(media_hidden(app, "full-tools"));
}

bool fixture_commands(shell::App& app, shell::InvokeRequest& request, Outcome& outcome)
{
    if (request.command == "checkpoint") {
        app.tasks().spawn(
            [&app, &outcome, name = request.arguments.value("name", std::string()), responder = request.responder] {
                checkpoint(app, name, outcome);
                responder.resolve("null");
            });
    } else if (request.command == "report") {
        outcome.results = request.arguments["results"];
        request.responder.resolve("null");
        app.exit(0);
    } else {
        return invoke_handler(app, request);
    }
    return true;
}

TEST(EmbeddedWorkspacesOnGtk, TheMainPageShowsMovesAndHidesTheViewsAndTheTrayPausesTheirMedia)
{
    kavrion::testing::FakeService::shared().reset();
    kavrion::testing::TemporaryFolder data;
    Outcome outcome;
    shell::Builder builder;
    builder
        .setup(
            kavrion::testing::create_window({ .label = "main", .url = "workspaces.html", .inner_size = { 1000, 700 } }))
        .setup([&data](shell::App& app) -> Result<void> {
            stage(app);
            app.runtime().post([&app, &data] {
                auto& child_views = app.runtime().child_views();
                for (auto const& view : views) {
                    ASSERT_TRUE(child_views.create({ .label = label_of(view.id),
                        .window_label = "main",
                        .bounds = { 0, 44, 300, 200 },
                        .data_folder = data.path() / view.id,
                        .init_script = embedded_workspaces::build_workspace_init_script(view.id, "light", "zh-CN") }));
                    ASSERT_TRUE(child_views.navigate(
                        label_of(view.id), "https://" + std::string(deployment::primary_host) + view.path));
                }
            });
            return {};
        })
        .on_window_event(on_main_window_event)
        .invoke_handler(
            [&](shell::App& app, shell::InvokeRequest& request) { return fixture_commands(app, request, outcome); });
    auto const code = kavrion::testing::run_on_gtk(builder, { .data_folder = data.path() });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0) << "the page did not report";

    for (char const* step : { "activateMaps", "activateTools", "resizeTools", "hideAll" }) {
        SCOPED_TRACE(step);
        EXPECT_EQ(outcome.results[step], (records::JsonValue { { "resolved", nullptr } }));
    }
    for (auto const& e : expected) {
        SCOPED_TRACE(e.checkpoint);
        EXPECT_TRUE(outcome.seen[e.checkpoint]["full-maps"].starts_with(e.maps))
            << outcome.seen[e.checkpoint]["full-maps"];
        EXPECT_TRUE(outcome.seen[e.checkpoint]["full-tools"].starts_with(e.tools))
            << outcome.seen[e.checkpoint]["full-tools"];
    }
    // Shown after its page loaded, the view had its media resumed: a record that is not hidden.
    EXPECT_EQ(outcome.media, (std::vector<std::string> { "false", "true", "false" }));
}

}
