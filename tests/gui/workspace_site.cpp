/*
 * Shared harness for the workspace view tests on the real runtime. run_on_site opens a main window
 * on workspace-events.html, whose page reports "listening" and then each event it receives through
 * invoke commands, which the handler records in a Seen. The maps workspace is staged under a
 * confirmed login, and the caller's drive function then runs on a task thread with a Driver.
 * Seen's fields are written by the invoke handler and read by the driver thread, so every access
 * holds its mutex. A Driver must create its view, then bootstrap the login cookie, then load the
 * maps page; open_maps chains these three steps. Each failed check is collected and returned once
 * drive ends.
 */
#include "gui/workspace_site.h"

#include "desktop/client_state.h"
#include "embedded_workspaces/cookie_bootstrap.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/navigation_hooks.h"
#include "embedded_workspaces/training_window_state.h"
#include "gui/gtk_run.h"
#include "gui/x11_windows.h"
#include "native_api/api_state.h"
#include "native_api/login_checks.h"
#include "platform/shell/child_views.h"
#include "platform/shell/on_main.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>

namespace kavrion::testing::workspace_site {

namespace {

    using namespace std::chrono_literals;

    // The maps workspace registered and ready under a confirmed login, not yet opened.
    std::uint64_t stage_maps(shell::App& app)
    {
        // The clock always answers now, so the session set below expires exactly an hour after the
        // staged time.
        auto api
            = std::make_shared<native_api::ApiState>(std::nullopt, native_api::SessionRecord(), [] { return now; });
        {
            auto record = api->record.lock();
            (*record)->generation = login_generation;
            native_api::set_session(**record, { token, now + 3600 });
            (void)native_api::confirm_session_account(**record, login_generation, "account-5", now);
        }
        auto registry = std::make_shared<embedded_workspaces::EmbeddedState>();
        std::uint64_t generation = 0;
        {
            auto data = registry->data.lock();
            // The generation returned here is the one handed to the view's hooks and to
            // sync_workspace_cookie, so all three agree.
            generation = embedded_workspaces::register_embedded_workspace(**data, id, login_generation, false);
            (*data)->workspaces[id].ready = true;
        }
        // The view's entry starts at about:blank and is marked true before any view exists.
        registry->views.lock().value()->workspaces[id] = { "about:blank", std::nullopt, true };
        app.states().manage(api);
        app.states().manage(registry);
        app.states().manage(std::make_shared<ClientState>());
        app.states().manage(std::make_shared<embedded_workspaces::TrainingWindowState>());
        return generation;
    }

}

// Returns a copy of the first matching payload in arrival order, so a later event with the same
// name never shadows an earlier match.
std::optional<nlohmann::json> Seen::find(
    std::string const& event, std::function<bool(nlohmann::json const&)> const& match)
{
    std::lock_guard lock(mutex);
    for (auto const& [name, payload] : events)
        if (name == event && match(payload))
            return payload;
    return std::nullopt;
}

// Copies the whole list under the lock, so callers can index into it while the page keeps
// appending events.
std::vector<std::pair<std::string, nlohmann::json>> Seen::all()
{
    std::lock_guard lock(mutex);
    return events;
}

bool Seen::is_listening()
{
    std::lock_guard lock(mutex);
    return listening;
}

std::size_t Seen::count()
{
    std::lock_guard lock(mutex);
    return events.size();
}

// Polls until the fake service has logged a matching GET. The loop overwrites found on every
// match, so the last such request is returned. It gives nullopt only if none appears before
// eventually gives up.
std::optional<LoggedRequest> logged(std::string_view host, std::string_view target)
{
    std::optional<LoggedRequest> found;
    eventually([&] {
        for (auto const& request : FakeService::shared().requests())
            if (request.method == "GET" && request.host == host && request.target == target)
                found = request;
        return found.has_value();
    });
    return found;
}

// Only records the failure; each caller decides whether to stop or carry on.
void Driver::check(bool ok, std::string const& what)
{
    if (!ok)
        failures.push_back(what);
}

// Hands the script over without waiting for its result; only the handover is checked.
void Driver::run_in_view(std::string script)
{
    check(app.runtime().child_views().evaluate(label, std::move(script)).ok(), "script handed over");
}

bool Driver::awaited(std::string const& event, std::function<bool(nlohmann::json const&)> const& match)
{
    return eventually([&] { return seen.find(event, match).has_value(); });
}

// Waits for the main page to report that it listens before the view exists, so the view's first
// events are not sent before the page is recording them.
bool Driver::create_view()
{
    if (!eventually([&] { return seen.is_listening(); })) {
        check(false, "the main page listens");
        return false;
    }
    embedded_workspaces::WorkspaceHookContext const context { &app, id, generation };
    // Runs on the main thread. A failed create returns its error before navigation is tracked or
    // the view is shown.
    auto created = shell::result_on_main<void>(app.runtime(), [&]() -> Result<void> {
        auto& views = app.runtime().child_views();
        if (auto made = views.create({ .label = label,
                .window_label = "main",
                .bounds = { 10, 50, 600, 400 },
                .data_folder = data_folder,
                .hooks = embedded_workspaces::workspace_view_hooks(context) });
            !made)
            return made;
        embedded_workspaces::track_workspace_navigation(context);
        return views.show(label);
    });
    check(created.ok(), "view created: " + (created ? std::string() : created.error().text()));
    return created.ok();
}

bool Driver::bootstrap()
{
    // The account, token and login generation match those staged in stage_maps.
    native_api::VerifiedSession const session { "account-5", SecretText(token), login_generation };
    auto const synced = embedded_workspaces::sync_workspace_cookie(
        app, id, &session, native_transport::EndpointIndex::Primary, true, generation);
    check(synced.ok(), "bootstrap: " + (synced ? std::string() : synced.error().text()));
    return synced.ok();
}

bool Driver::open_maps() { return create_view() && bootstrap() && load_maps(); }

bool Driver::load_maps()
{
    check(app.runtime().child_views().navigate(label, page("/maps")).ok(), "navigated");
    // Requires the load report for /maps to carry generation 1.
    bool const loaded
        = awaited("workspace-loaded", [](auto const& p) { return p["url"] == page("/maps") && p["generation"] == 1; });
    check(loaded, "the page is reported loaded");
    return loaded;
}

std::vector<std::string> run_on_site(std::function<void(Driver&)> const& drive)
{
    // Clears requests logged by earlier tests, so logged and route start from nothing.
    FakeService::shared().reset();
    TemporaryFolder data;
    Seen seen;
    std::vector<std::string> failures;
    shell::Builder builder;
    builder.setup(create_window({ .label = "main", .url = "workspace-events.html", .inner_size = { 900, 600 } }))
        .invoke_handler([&](shell::App&, shell::InvokeRequest& request) {
            std::lock_guard lock(seen.mutex);
            if (request.command == "listening")
                seen.listening = true;
            else if (request.command == "seen")
                seen.events.emplace_back(request.arguments["event"].get<std::string>(),
                    nlohmann::json::parse(request.arguments["payload"].dump()));
            else
                return false;
            request.responder.resolve("null");
            return true;
        })
        .shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
            // Shell commands are allowed only from the main window.
            return origin.window_label == "main";
        })
        .setup([&](shell::App& app) -> Result<void> {
            auto const generation = stage_maps(app);
            app.tasks().spawn([&app, &seen, &failures, &data, &drive, generation] {
                Driver driver { app, seen, generation, data.path() / "full-maps", {} };
                drive(driver);
                failures = driver.failures;
                // After drive returns, exit code 0 ends the loop; any other code means the loop
                // ended some other way.
                app.exit(0);
            });
            return {};
        });
    auto const code = run_on_gtk(builder, { .data_folder = data.path(), .limit = 90s });
    // If the run itself fails, only that error is returned, and the driver's failures are dropped.
    if (!code)
        return { "run: " + code.error().text() };
    if (*code != 0)
        failures.push_back("the loop ended with " + std::to_string(*code));
    return failures;
}

}
