// A workspace view with its hooks and its login cookie on the real runtime, browsing the fake
// official site through the test service's proxy: what reaches the main page, and which host gets
// the login.

#include "desktop/client_state.h"
#include "embedded_workspaces/cookie_bootstrap.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_window_state.h"
#include "embedded_workspaces/workspace_hooks.h"
#include "fake_service/fake_service.h"
#include "gui/gtk_run.h"
#include "gui/x11_windows.h"
#include "native_api/api_state.h"
#include "native_api/login_checks.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/on_main.h"
#include "site/deployment.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kavrion;
using namespace std::chrono_literals;
using kavrion::testing::FakeService;
using kavrion::testing::LoggedRequest;

namespace {

constexpr std::int64_t now = 1'700'000'000;
constexpr std::uint64_t login_generation = 4;
std::string const token(64, 'd');
std::string const id = "full-maps";
std::string const label = "workspace-full-maps";

std::string page_on(std::string_view host, std::string_view path)
{
    return "https://" + std::string(host) + std::string(path);
}
std::string page(std::string_view path) { return page_on(deployment::primary_host, path); }

struct Seen {
    std::mutex mutex;
    bool listening = false;
    std::vector<std::pair<std::string, nlohmann::json>> events;

    std::optional<nlohmann::json> find(
        std::string const& event, std::function<bool(nlohmann::json const&)> const& match)
    {
        std::lock_guard lock(mutex);
        for (auto const& [name, payload] : events)
            if (name == event && match(payload))
                return payload;
        return std::nullopt;
    }
    bool is_listening()
    {
        std::lock_guard lock(mutex);
        return listening;
    }
    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return events.size();
    }
};

// The maps workspace registered and ready under a confirmed login, not yet opened.
std::uint64_t stage_maps(shell::App& app)
{
    auto api = std::make_shared<native_api::ApiState>(
        std::nullopt, native_api::SessionRecord(), [] { return now; }, nullptr);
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
        generation = embedded_workspaces::register_embedded_workspace(**data, id, login_generation, false);
        (*data)->workspaces[id].ready = true;
    }
    auto client = std::make_shared<ClientState>();
    client->status.lock().value()->workspaces[id] = { "about:blank", std::nullopt, true };
    app.states().manage(api);
    app.states().manage(registry);
    app.states().manage(client);
    app.states().manage(std::make_shared<embedded_workspaces::TrainingWindowState>());
    return generation;
}

bool session_cookie_sent(LoggedRequest const& request)
{
    auto const cookie = request.header("Cookie");
    return cookie && cookie->find("kavrion_session=") != std::string::npos;
}

std::optional<LoggedRequest> logged(std::string_view host, std::string_view target)
{
    std::optional<LoggedRequest> found;
    kavrion::testing::eventually(
        [&] {
            for (auto const& request : FakeService::shared().requests())
                if (request.method == "GET" && request.host == host && request.target == target)
                    found = request;
            return found.has_value();
        },
        20000);
    return found;
}

struct Driver {
    shell::App& app;
    Seen& seen;
    std::uint64_t generation;
    std::vector<std::string> failures;

    void check(bool ok, std::string const& what)
    {
        if (!ok)
            failures.push_back(what);
    }

    void run_in_view(std::string script)
    {
        check(app.runtime().child_views().evaluate(label, std::move(script)).ok(), "script handed over");
    }

    bool awaited(std::string const& event, std::function<bool(nlohmann::json const&)> const& match)
    {
        return kavrion::testing::eventually([&] { return seen.find(event, match).has_value(); }, 20000);
    }

    void plant_old_cookie(std::string_view host)
    {
        tasks::OneShot<bool> done;
        auto sender = done.sender();
        shell::SessionCookie const cookie { "kavrion_session", "old", host };
        auto handed = shell::result_on_main<void>(app.runtime(), [&] {
            return app.runtime().child_views().add_session_cookie(
                label, cookie, [sender](Result<void> added) { sender.send(added.ok()); });
        });
        check(handed && done.receive_within(5s).value_or(false), "planted on " + std::string(host));
    }

    void drive()
    {
        if (!kavrion::testing::eventually([&] { return seen.is_listening(); }, 20000))
            return check(false, "the main page listens");
        embedded_workspaces::WorkspaceHookContext const context { &app, id, generation };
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
        if (!created)
            return check(false, "view created: " + created.error().text());
        for (auto const host : { deployment::primary_host, deployment::legacy_host, deployment::legacy_www_host })
            plant_old_cookie(host);
        native_api::VerifiedSession const session { "account-5", native_transport::SecretText(token),
            login_generation };
        auto const synced = embedded_workspaces::sync_workspace_cookie(
            app, id, &session, native_transport::EndpointIndex::Primary, true, generation);
        if (!synced)
            return check(false, "bootstrap: " + synced.error().text());

        check(app.runtime().child_views().navigate(label, page("/maps")).ok(), "navigated");
        check(awaited(
                  "workspace-loaded", [](auto const& p) { return p["url"] == page("/maps") && p["generation"] == 1; }),
            "the page is reported loaded");
        auto const maps = logged(deployment::primary_host, "/maps");
        auto const frame = logged(deployment::primary_host, "/maps/frame");
        check(maps && maps->header("Cookie") == "kavrion_session=" + token,
            "the login, and only the new one, on the page");
        check(frame && session_cookie_sent(*frame), "the login on the page's frame");

        run_in_view("document.querySelector('a[href=\"/tactics\"]').click()");
        check(awaited("workspace-open-request",
                  [](auto const& p) { return p["targetId"] == "full-tactics" && p["popup"] == false; }),
            "a link to another workspace");
        run_in_view("window.open('/crosshairs')");
        check(awaited("workspace-open-request",
                  [](auto const& p) { return p["targetId"] == "full-tools" && p["popup"] == true; }),
            "a new window");

        auto const before_frames = seen.count();
        run_in_view("for (const src of ['/tactics?frame', '/login?frame']) {"
                    " const f = document.createElement('iframe'); f.src = src; document.body.append(f); }");
        check(logged(deployment::primary_host, "/tactics?frame") && logged(deployment::primary_host, "/login?frame"),
            "the frames load");

        run_in_view("location.href = 'https://example.com/'");
        check(awaited("workspace-navigation-blocked", [](auto const& p) { return p["url"] == "https://example.com/"; }),
            "an outside host");
        check(seen.count() == before_frames + 1, "the frames gave no event");
        check(app.state<native_api::ApiState>()->record.lock().value()->session.has_value(),
            "a frame on the sign-in page ends no login");

        // Each judged at its response before the next move: the request has gone out once.
        struct Other {
            std::string_view host;
            char const* event;
        };
        for (auto const other : { Other { deployment::legacy_host, "workspace-open-request" },
                 Other { deployment::legacy_www_host, "workspace-navigation-blocked" } }) {
            auto const url = page_on(other.host, "/maps");
            run_in_view("location.href = '" + url + "'");
            check(awaited(other.event, [&](auto const& p) { return p["url"] == url; }), url);
            auto const request = logged(other.host, "/maps");
            check(request && !session_cookie_sent(*request), "no login for " + std::string(other.host));
        }
        check(
            seen.find("workspace-open-request", [](auto const& p) { return p["targetId"] == "full-maps"; }).has_value(),
            "its own page on the legacy host");

        FakeService::shared().route("GET", "/maps/ascent", { .hang_up = true });
        run_in_view("location.href = '/maps/ascent'");
        check(awaited("workspace-error", [](auto const& p) { return p["code"] == "network" && p["url"].is_null(); }),
            "a dropped connection");
        auto const kept = app.runtime().child_views().url(label);
        check(kept && *kept == page("/maps"), "the page is kept");

        check(app.runtime().child_views().focus(label).ok(), "focused");
        kavrion::testing::ChildProcess({ "/usr/bin/xdotool", "key", "ctrl+k" }, kavrion::testing::display_environment())
            .wait(5s);
        check(awaited("desktop-quick-open", [](auto const& p) { return p["source"] == "full-maps"; }), "Ctrl+K");
    }

    std::filesystem::path data_folder;
};

TEST(WorkspaceEvents, TheLoginGoesToItsHostAndEveryMoveReachesTheMainPage)
{
    FakeService::shared().reset();
    kavrion::testing::TemporaryFolder data;
    Seen seen;
    std::vector<std::string> failures;
    shell::Builder builder;
    builder
        .setup(kavrion::testing::create_window(
            { .label = "main", .url = "workspace-events.html", .inner_size = { 900, 600 } }))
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
            return origin.window_label == "main";
        })
        .setup([&](shell::App& app) -> Result<void> {
            auto const generation = stage_maps(app);
            app.tasks().spawn([&app, &seen, &failures, &data, generation] {
                Driver driver { app, seen, generation, {}, data.path() / "full-maps" };
                driver.drive();
                failures = driver.failures;
                app.exit(0);
            });
            return {};
        });
    auto const code = kavrion::testing::run_on_gtk(builder, { .data_folder = data.path(), .limit = 90s });
    ASSERT_TRUE(code.ok()) << code.error().text();
    ASSERT_EQ(*code, 0);
    for (auto const& failure : failures)
        ADD_FAILURE() << failure;
}

}
