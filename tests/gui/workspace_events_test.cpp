// A workspace view with its hooks and its login cookie on the real runtime, browsing the fake
// official site through the test service's proxy: what reaches the main page, and which host gets
// the login.

#include "gui/workspace_site.h"
#include "gui/x11_windows.h"
#include "native_api/api_state.h"
#include "platform/shell/child_views.h"
#include "platform/shell/on_main.h"
#include "support/child_process.h"
#include "tasks/one_shot.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing::workspace_site;
using namespace std::chrono_literals;
using kavrion::testing::FakeService;
using kavrion::testing::LoggedRequest;

namespace {

// True when the Cookie header holds a kavrion_session pair with any value, so it detects whether a
// login was sent, not which one.
bool session_cookie_sent(LoggedRequest const& request)
{
    auto const cookie = request.header("Cookie");
    return cookie && cookie->find("kavrion_session=") != std::string::npos;
}

// Adds a kavrion_session cookie valued "old" for the host to the view's session on the main
// thread. The check fails if the handover fails, if the callback reports failure, or if no answer
// comes within loaded_machine_ms.
void plant_old_cookie(Driver& driver, std::string_view host)
{
    tasks::OneShot<bool> done;
    auto sender = done.sender();
    shell::SessionCookie const cookie { "kavrion_session", "old", host };
    auto handed = shell::result_on_main<void>(driver.app.runtime(), [&] {
        return driver.app.runtime().child_views().add_session_cookie(
            label, cookie, [sender](Result<void> added) { sender.send(added.ok()); });
    });
    driver.check(
        handed && done.receive_within(std::chrono::milliseconds(kavrion::testing::loaded_machine_ms)).value_or(false),
        "planted on " + std::string(host));
}

void drive(Driver& driver)
{
    auto& views = driver.app.runtime().child_views();
    if (!driver.create_view())
        return;
    // Old cookies go onto all three hosts before the bootstrap. The primary host must then send
    // only the new token, and neither legacy host may send any kavrion_session at all, so every
    // planted cookie must be replaced or removed.
    for (auto const host : { deployment::primary_host, deployment::legacy_host, deployment::legacy_www_host })
        plant_old_cookie(driver, host);
    if (!driver.bootstrap() || !driver.load_maps())
        return;
    auto const maps = logged(deployment::primary_host, "/maps");
    auto const frame = logged(deployment::primary_host, "/maps/frame");
    // Exact equality: if the planted "old" cookie were still sent alongside the token, the header
    // would carry a second pair and fail.
    driver.check(
        maps && maps->header("Cookie") == "kavrion_session=" + token, "the login, and only the new one, on the page");
    driver.check(frame && session_cookie_sent(*frame), "the login on the page's frame");

    // A link to another workspace's page gives an open request for full-tactics with popup false,
    // while window.open gives one for full-tools with popup true.
    driver.run_in_view("document.querySelector('a[href=\"/tactics\"]').click()");
    driver.check(driver.awaited("workspace-open-request",
                     [](auto const& p) { return p["targetId"] == "full-tactics" && p["popup"] == false; }),
        "a link to another workspace");
    driver.run_in_view("window.open('/crosshairs')");
    driver.check(driver.awaited("workspace-open-request",
                     [](auto const& p) { return p["targetId"] == "full-tools" && p["popup"] == true; }),
        "a new window");

    auto const before_frames = driver.seen.count();
    driver.run_in_view("for (const src of ['/tactics?frame', '/login?frame']) {"
                       " const f = document.createElement('iframe'); f.src = src; document.body.append(f); }");
    driver.check(logged(deployment::primary_host, "/tactics?frame") && logged(deployment::primary_host, "/login?frame"),
        "the frames load");

    driver.run_in_view("location.href = 'https://example.com/'");
    driver.check(driver.awaited(
                     "workspace-navigation-blocked", [](auto const& p) { return p["url"] == "https://example.com/"; }),
        "an outside host");
    driver.check(driver.seen.count() == before_frames + 1, "the frames gave no event");
    // Loading /login inside a frame must leave the login record's session in place.
    driver.check(driver.app.state<native_api::ApiState>()->record.lock().value()->session.has_value(),
        "a frame on the sign-in page ends no login");

    // Each judged at its response before the next move: the request has gone out once.
    struct Other {
        std::string_view host;
        char const* event;
    };
    // The legacy host gives an open request and the legacy www host a blocked navigation. Both
    // requests still reach the service, which logs them, and neither may carry the login.
    for (auto const other : { Other { deployment::legacy_host, "workspace-open-request" },
             Other { deployment::legacy_www_host, "workspace-navigation-blocked" } }) {
        auto const url = page_on(other.host, "/maps");
        driver.run_in_view("location.href = '" + url + "'");
        driver.check(driver.awaited(other.event, [&](auto const& p) { return p["url"] == url; }), url);
        auto const request = logged(other.host, "/maps");
        driver.check(request && !session_cookie_sent(*request), "no login for " + std::string(other.host));
    }
    // The legacy host's /maps is opened as the maps workspace itself.
    driver.check(driver.seen.find("workspace-open-request", [](auto const& p) { return p["targetId"] == "full-maps"; })
                     .has_value(),
        "its own page on the legacy host");

    // The service drops the connection for this path. The view must report a network error with a
    // null url and stay on /maps.
    FakeService::shared().route("GET", "/maps/ascent", { .hang_up = true });
    driver.run_in_view("location.href = '/maps/ascent'");
    driver.check(
        driver.awaited("workspace-error", [](auto const& p) { return p["code"] == "network" && p["url"].is_null(); }),
        "a dropped connection");
    auto const kept = views.url(label);
    driver.check(kept && *kept == page("/maps"), "the page is kept");

    // The view needs keyboard focus before the real Ctrl+K press from xdotool, which must be
    // reported as a quick open from full-maps.
    driver.check(views.focus(label).ok(), "focused");
    kavrion::testing::ChildProcess({ "/usr/bin/xdotool", "key", "ctrl+k" }, kavrion::testing::display_environment())
        .wait(5s);
    driver.check(
        driver.awaited("desktop-quick-open", [](auto const& p) { return p["source"] == "full-maps"; }), "Ctrl+K");
}

}

TEST(WorkspaceEvents, TheLoginGoesToItsHostAndEveryMoveReachesTheMainPage)
{
    // Each collected failure is reported on its own.
    for (auto const& failure : run_on_site(drive))
        ADD_FAILURE() << failure;
}
