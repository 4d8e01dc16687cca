/*
 * Tests sync_workspace_cookie, which moves the app's login into an embedded workspace view. The
 * helpers register a workspace under the stage's login generation, create its view with only the
 * opening's hooks, and list the expected deletions of kavrion_session from every official cookie
 * origin. The tests check four things: the order of cookie changes, that the new cookie reaches
 * only the chosen host with its flags, that handlers appear only when a login is passed, and the
 * text each failing step ends with.
 */
#include "embedded_workspaces/cookie_bootstrap.h"
#include "embedded_workspaces/training_window_state.h"
#include "embedded_workspaces/view_hooks_stage.h"
#include "native_api/login_checks.h"
#include "site/official_hosts.h"
#include "site/workspace_ids.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;
using kavrion::testing::official_page;
using Cookie = shell::HeadlessChildViews::Cookie;
using native_transport::EndpointIndex;

namespace {

using CookieBootstrapTest = kavrion::testing::ViewHooksStage;
// A 64-character token that the tests expect as the new session cookie's value.
std::string const token(64, 'c');

// A function-local static gives one stable pointer that every test can pass as the verified
// session.
native_api::VerifiedSession const* session()
{
    static native_api::VerifiedSession const verified { "account-42", SecretText(token), 7 };
    return &verified;
}

// A view as the opening creates it: its four hooks, and nothing the bootstrap adds.
void create_bare(kavrion::testing::ViewHooksStage& stage, std::string const& id, std::uint64_t generation)
{
    ASSERT_TRUE(stage.views().create({ .label = stage.label(id),
        .window_label = "main",
        .data_folder = stage.data_folder(id),
        .hooks = workspace_view_hooks({ &stage.app(), id, generation }) }));
}

// Registers id under the stage's login generation, marks it ready and records its view as open on
// about:blank. It returns the generation the sync must then be given.
std::uint64_t registered(kavrion::testing::ViewHooksStage& stage, std::string const& id)
{
    auto data = stage.registry->data.lock();
    auto const generation = register_embedded_workspace(**data, id, stage.login_generation, false);
    (*data)->workspaces[id].ready = true;
    stage.registry->views.lock().value()->workspaces[id] = { "about:blank", std::nullopt, true };
    return generation;
}

// The expected change log: one deletion of kavrion_session for each official cookie origin, in
// their listed order, optionally followed by one further entry.
std::vector<std::string> deletions(std::string_view then = {})
{
    std::vector<std::string> changes;
    for (auto const& origin : official_cookie_origins())
        changes.push_back("delete kavrion_session " + origin);
    if (!then.empty())
        changes.emplace_back(then);
    return changes;
}

TEST_F(CookieBootstrapTest, OldLoginsOfAllThreeHostsGoBeforeTheNewOneIsSetForTheChosenHostOnly)
{
    for (auto const host : native_transport::all_endpoints) {
        // Each endpoint gets its own workspace: Primary uses full_maps and every other endpoint
        // uses full_tools.
        std::string const id(host == EndpointIndex::Primary ? site::full_maps : site::full_tools);
        SCOPED_TRACE(id);
        auto const generation = registered(*this, id);
        create_bare(*this, id, generation);
        auto const folder = data_folder(id);
        // Old sessions are planted on every official host and on the parent domain, beside an
        // unrelated theme cookie that must survive the sync.
        for (auto const name : site::official_site_hosts)
            views().plant_cookie(folder, { .name = "kavrion_session", .value = "old", .domain = std::string(name) });
        views().plant_cookie(folder, { .name = "kavrion_session", .value = "old", .domain = ".kavrion.example" });
        views().plant_cookie(folder, { .name = "theme", .value = "dark", .domain = "app.kavrion.example" });

        auto const before = views().cookie_changes().size();
        auto const done = sync_workspace_cookie(app(), id, session(), host, true, generation);
        ASSERT_TRUE(done) << done.error().text();
        auto const changes = views().cookie_changes();
        // The chosen host is the official host at the endpoint's index, so the endpoint order and
        // the host order must line up.
        std::string const chosen(site::official_site_hosts[static_cast<std::size_t>(host)]);
        // Only this round's changes count. All deletions come first, then exactly one addition for
        // the chosen host.
        EXPECT_EQ(std::vector(changes.begin() + static_cast<std::ptrdiff_t>(before), changes.end()),
            deletions("add kavrion_session " + chosen));
        // Afterwards the view holds only the untouched theme cookie and the new session cookie,
        // which is HttpOnly, Secure and SameSite Strict. Every old session, including the
        // parent-domain one, is gone.
        EXPECT_EQ(views().cookies(folder),
            (std::vector<Cookie> { { .name = "theme", .value = "dark", .domain = "app.kavrion.example" },
                { .name = "kavrion_session",
                    .value = token,
                    .domain = chosen,
                    .http_only = true,
                    .secure = true,
                    .same_site = "Strict" } }));
    }
}

TEST_F(CookieBootstrapTest, RegistersTheSourceAndKeyHandlersOnlyWhenAsked)
{
    std::string const id(site::full_maps);
    auto const generation = registered(*this, id);
    create_bare(*this, id, generation);
    // Presses Control+K in the view on the app's loop and reports whether any handler took the
    // key.
    auto quick_open = [&] {
        bool handled = false;
        program.on_loop([&] { handled = views().press_key(label(id), { .key = "k", .control = true }); });
        return handled;
    };

    // The teardown's form: no login, so only the deletions.
    ASSERT_TRUE(sync_workspace_cookie(app(), id, nullptr, EndpointIndex::Primary, false, generation));
    EXPECT_EQ(views().cookie_changes(), deletions());
    EXPECT_FALSE(quick_open());
    // With no handlers registered, committing an official page sends nothing.
    EXPECT_EQ(sent_by([&] { views().commit(label(id), official_page("/maps")); }), decltype(sent_by([] {})) {});

    // With a session and true as the fifth argument, the handlers are in place: Control+K is
    // taken, and committing the bind page sends exactly one message.
    ASSERT_TRUE(sync_workspace_cookie(app(), id, session(), EndpointIndex::Primary, true, generation));
    EXPECT_TRUE(quick_open());
    EXPECT_EQ(sent_by([&] { views().commit(label(id), official_page("/maps/bind")); }).size(), 1u);
}

TEST_F(CookieBootstrapTest, EachFailingStepEndsItWithItsText)
{
    using Operation = shell::HeadlessChildViews::Operation;
    struct Case {
        char const* name;
        std::string_view id;
        std::optional<Operation> refused;
        std::string_view text;
        std::size_t changes; // cookie changes handed over before the end
    };
    // The sync stops at the first refused step and returns that step's text. The changes column
    // counts what was handed over before the stop. It is zero without a view or when a deletion
    // fails, three deletions before a refused add, and four when the training fullscreen handler
    // fails after the cookie was set.
    Case const cases[] = {
        { "no view", site::full_community, std::nullopt, cookie_text::view_unreachable, 0 },
        { "a deletion", site::full_maps, Operation::DeleteCookies, cookie_text::old_session_kept, 0 },
        { "the new login", site::full_tools, Operation::AddCookie, cookie_text::sync_failed, 3 },
        { "the training handlers", site::full_training, Operation::WatchFullscreen,
            training_text::fullscreen_handler_failed, 4 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const id(c.id);
        auto const generation = registered(*this, id);
        // The "no view" row skips creating the view, so the sync finds nothing to reach.
        if (c.refused) {
            create_bare(*this, id, generation);
            views().refuse(label(id), *c.refused, "refused");
        }
        auto const before = views().cookie_changes().size();
        auto const done = sync_workspace_cookie(app(), id, session(), EndpointIndex::Primary, true, generation);
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().text(), c.text);
        EXPECT_EQ(views().cookie_changes().size() - before, c.changes);
        if (c.refused) {
            // After a refused step no source handler is left, so committing a page sends nothing.
            auto const sent = sent_by([&] { views().commit(label(id), official_page("/aim-duel")); });
            EXPECT_TRUE(sent.empty()) << "no source handler after a failure";
        }
    }
}

}
