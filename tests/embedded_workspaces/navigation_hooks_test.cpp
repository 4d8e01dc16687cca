/*
 * Tests the hooks a workspace view runs on page moves, new-window requests, titles, downloads,
 * load outcomes and key presses, using the ViewHooksStage fixture. Each case collects the events
 * sent to the main window and compares them with expected payloads stamped with the generation
 * returned by open(). The tests also check the page the view ends up on. Hooks of a view whose
 * generation no longer matches the record send nothing. Training tests start the presentation
 * through set_training_view_bounds and on_training_workspace_shown before loading /aim-duel.
 */
#include "embedded_workspaces/media_scripts.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/view_hooks_stage.h"
#include "site/workspace_ids.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;
using kavrion::testing::official_page;
using Emitted = shell::HeadlessRuntime::Emitted;
using Events = std::vector<Emitted>;

namespace {

using WorkspaceHooks = kavrion::testing::ViewHooksStage;
constexpr std::string_view maps = "full-maps";
// The other official host. A full-maps view opened on primary treats this host's pages as not its
// own.
constexpr std::string_view legacy = deployment::legacy_host;

Emitted to_main(std::string event, std::string payload) { return { "main", std::move(event), std::move(payload) }; }

// Builds the expected payload text with its keys in the order the events carry them, since
// payloads compare as strings. A null target becomes JSON null. Example: policy(3, false, nullptr,
// "about:srcdoc") gives
// {"generation":3,"id":"full-maps","popup":false,"targetId":null,"url":"about:srcdoc"}. The url is
// placed unescaped, so cases use URLs that need no JSON escaping.
std::string policy(std::uint64_t generation, bool popup, char const* target, std::string const& url)
{
    return R"({"generation":)" + std::to_string(generation) + R"(,"id":"full-maps","popup":)"
        + (popup ? "true" : "false") + R"(,"targetId":)" + (target ? "\"" + std::string(target) + "\"" : "null")
        + R"(,"url":")" + url + "\"}";
}

std::string location(std::string const& url, std::uint64_t generation, char const* title = nullptr)
{
    // The title key appears only when a title is passed; an empty title still adds "title":"".
    return R"({"id":"full-maps","url":")" + url + "\"" + (title ? R"(,"title":")" + std::string(title) + "\"" : "")
        + R"(,"generation":)" + std::to_string(generation) + "}";
}

TEST_F(WorkspaceHooks, MovesTheViewMayNotMakeBecomeTheMainPagesRequests)
{
    struct Case {
        char const* name;
        std::string url;
        char const* event;
        char const* target;
    };
    // A move to another workspace's page asks main to open that workspace. Maps' own page on the
    // legacy host also asks, with full-maps as the target. The site root asks with no target.
    // Sign-in pages, including slashes and a query on legacy, ask for a login; a page below /login
    // is blocked, like pages outside any workspace, other sites and a control character.
    Case const cases[] = {
        { "another workspace's page", official_page("/tactics/board"), "workspace-open-request", "full-tactics" },
        { "its own page on the other host", official_page("/maps/ascent", legacy), "workspace-open-request",
            "full-maps" },
        { "the site root", official_page("/"), "workspace-open-request", nullptr },
        { "the sign-in page", official_page("/login"), "workspace-login-required", nullptr },
        { "the sign-in page, slashes and a query", official_page("/login//?next=%2Fmaps", legacy),
            "workspace-login-required", nullptr },
        { "a page below the sign-in page", official_page("/login/help"), "workspace-navigation-blocked", nullptr },
        { "a page of no workspace", official_page("/nowhere"), "workspace-navigation-blocked", nullptr },
        { "another site", "https://example.org/maps", "workspace-navigation-blocked", nullptr },
        { "a forbidden character", official_page("/tactics?x=%01"), "workspace-navigation-blocked", nullptr },
    };
    for (auto const& c : cases) {
        // Each case runs once as a move and once as a new-window request; each run opens the view
        // again for a fresh generation.
        for (bool const popup : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (popup ? " in a new window" : ""));
            auto const generation = open(std::string(maps));
            auto const sent = popup ? sent_by([&] { views().request_new_window(label(maps), c.url); })
                                    : load(std::string(maps), c.url);
            EXPECT_EQ(sent, (Events { to_main(c.event, policy(generation, popup, c.target, c.url)) }));
            EXPECT_EQ(committed(std::string(maps)), "") << "the page never loads";
            if (std::string_view(c.event) == "workspace-login-required") {
                // A login-required event ends the login the view was opened under, so the next
                // open needs a new one.
                ASSERT_TRUE(login_cleared()) << "the login the view was opened under ends";
                sign_in_again();
            }
        }
    }
}

// The engine makes "about:" pages without a response to judge them at: they are refused before
// their request, and the page stays.
TEST_F(WorkspaceHooks, AnAddressOfTheEnginesOwnIsBlockedAndThePageStays)
{
    auto const generation = open(std::string(maps));
    auto const page = official_page("/maps");
    load(std::string(maps), page);
    // The fragment and query forms of about:blank are blocked just like about:srcdoc and
    // about:version, and the committed page stays as it was.
    for (char const* url : { "about:blank#x", "about:blank?x", "about:srcdoc", "about:version" }) {
        SCOPED_TRACE(url);
        EXPECT_EQ(load(std::string(maps), url),
            (Events { to_main("workspace-navigation-blocked", policy(generation, false, nullptr, url)) }));
        EXPECT_EQ(committed(std::string(maps)), page);
    }
    EXPECT_EQ(load(std::string(maps), "about:blank"), Events {}) << "the blank page passes untold";
}

// A title that changes while a load is under way is the new page's (the engine clears it before
// the new page commits), or the old page's when the load ends without committing.
TEST_F(WorkspaceHooks, ATitleIsReportedWithThePageItBelongsTo)
{
    auto const generation = open(std::string(maps));
    auto const maps_page = official_page("/maps");
    auto const ascent = official_page("/maps/ascent");
    load(std::string(maps), maps_page);
    // Four events: the start, the cleared title reported as "", the new title, then loaded, which
    // carries no title. All four name the new page.
    EXPECT_EQ(sent_by([&] {
        views().start_load(label(maps), ascent);
        views().change_title(label(maps), "");
        views().commit(label(maps), ascent);
        views().change_title(label(maps), "Ascent");
        views().finish_load(label(maps));
    }),
        (Events { to_main("workspace-navigation", location(ascent, generation)),
            to_main("workspace-navigation", location(ascent, generation, "")),
            to_main("workspace-navigation", location(ascent, generation, "Ascent")),
            to_main("workspace-loaded", location(ascent, generation)) }));

    // The load of /maps/bind fails without committing. Only the last title is reported, and with
    // the Ascent page, because that page stayed.
    EXPECT_EQ(sent_by([&] {
        views().start_load(label(maps), official_page("/maps/bind"));
        views().change_title(label(maps), "Still Ascent");
        views().change_title(label(maps), "Ascent, once more");
        views().fail_load(label(maps), official_page("/maps/bind"), true);
        views().finish_load(label(maps));
    }),
        (Events { to_main("workspace-navigation", location(ascent, generation, "Ascent, once more")) }))
        << "only the latest title, with the page that stayed";
}

// A response saved as a file never becomes the view's page: judged as a move, never reported as
// one, and the load ends quietly.
TEST_F(WorkspaceHooks, ADownloadIsNoPage)
{
    auto const generation = open(std::string(maps));
    auto const page = official_page("/maps");
    load(std::string(maps), page);
    // A download inside maps' pages sends nothing. One outside them is blocked as a move would be,
    // and the page does not change.
    EXPECT_EQ(sent_by([&] { views().load_download(label(maps), official_page("/maps/sheet")); }), Events {});
    auto const outside = official_page("/nowhere");
    EXPECT_EQ(sent_by([&] { views().load_download(label(maps), outside); }),
        (Events { to_main("workspace-navigation-blocked", policy(generation, false, nullptr, outside)) }));
    EXPECT_EQ(committed(std::string(maps)), page);
}

TEST_F(WorkspaceHooks, AStaleViewMayOnlyGoToTheBlankPageAndTellsNothing)
{
    auto const generation = open(std::string(maps));
    load(std::string(maps), official_page("/maps"));
    // Replaced: the old view's hooks carry an older generation.
    {
        // Registering full-maps again gives the record a new generation, so the hooks of the view
        // already open become stale.
        auto data = registry->data.lock();
        register_embedded_workspace(**data, std::string(maps), login_generation, false);
        (*data)->workspaces[std::string(maps)].ready = true;
    }
    // Moves, a sign-in page, a new window, a title and Ctrl+K from the stale view send nothing,
    // and the key is not handled.
    auto const sent = sent_by([&] {
        views().load_page(label(maps), official_page("/maps/bind"));
        views().load_page(label(maps), official_page("/login"));
        views().request_new_window(label(maps), official_page("/tactics"));
        views().change_title(label(maps), "Bind");
        views().commit(label(maps), official_page("/tactics"));
        EXPECT_FALSE(views().press_key(label(maps), { .key = "k", .control = true }));
    });
    EXPECT_EQ(sent, Events {});
    // A commit within the page is not undone, and about:blank can still load.
    EXPECT_EQ(committed(std::string(maps)), official_page("/tactics")) << "a move within the page is not undone";
    load(std::string(maps), "about:blank");
    EXPECT_EQ(committed(std::string(maps)), "about:blank");
    EXPECT_NE(generation, 0u);
}

TEST_F(WorkspaceHooks, ALoadIsReportedAsNavigatedThenLoadedAndBringsThemeAndLocale)
{
    auto const generation = open(std::string(maps));
    client->status.lock().value()->theme = "dark";
    auto const url = official_page("/maps/ascent");
    // One load gives two navigation reports for the same URL, then loaded. The record's URL
    // follows the load.
    EXPECT_EQ(load(std::string(maps), url),
        (Events { to_main("workspace-navigation", location(url, generation)),
            to_main("workspace-navigation", location(url, generation)),
            to_main("workspace-loaded", location(url, generation)) }));
    EXPECT_EQ(registry->views.lock().value()->workspaces.at(std::string(maps)).url, url);
    auto const scripts = views().scripts();
    // Two scripts follow the load: the theme sync first, carrying the status theme set to dark
    // above, then the locale sync.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_NE(scripts[0].text.find("dark"), std::string::npos) << "the theme first";
    EXPECT_NE(scripts[1].text.find("zh-CN"), std::string::npos) << "then the locale";
    // The official site on the other host is not this view's: the load is refused, not reported.
    EXPECT_EQ(load(std::string(maps), official_page("/maps/bind", legacy)).front().event, "workspace-open-request");
}

TEST_F(WorkspaceHooks, OnlyAFailedLoadOfAnAllowedPageIsAnError)
{
    auto const generation = open(std::string(maps));
    // A cancelled load sends nothing.
    EXPECT_EQ(load(std::string(maps), official_page("/maps"), shell::LoadOutcome::Cancelled), Events {});
    // Judged at its failure, as it never got a response: allowed, then failed.
    EXPECT_EQ(load(std::string(maps), official_page("/maps"), shell::LoadOutcome::Failed),
        (Events { to_main("workspace-navigation", location(official_page("/maps"), generation)),
            to_main("workspace-error",
                R"({"code":"network","id":"full-maps","message":"页面未能加载，请检查网络后重试","url":null})") }));
    // An unreachable page the view may not show is judged at its failure: blocked, and no error.
    auto const sent = load(std::string(maps), "https://unreachable.example/", shell::LoadOutcome::Failed);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, "workspace-navigation-blocked");
}

TEST_F(WorkspaceHooks, AFailedTrainingLoadEndsThePresentationBeforeTheError)
{
    std::string const id(site::full_training);
    open(id);
    // Makes the training workspace active so the shown hook can start the presentation when the
    // page loads.
    registry->views.lock().value()->active_workspace = id;
    ASSERT_TRUE(set_training_view_bounds(app(), label(id), { 0, 44, 800, 600 }));
    // The shown hook runs on the program's loop, so it sees the view and record as the load leaves
    // them.
    program.on_loop([&] { on_training_workspace_shown(app(), id); });
    load(id, official_page("/aim-duel"));
    ASSERT_TRUE(training->data.lock().value()->presentation) << "started by the page's load report";

    // The failed load ends the presentation before the error. The error is the second of the two
    // events.
    auto const sent = load(id, official_page("/aim-duel"), shell::LoadOutcome::Failed);
    EXPECT_FALSE(training->data.lock().value()->presentation);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].event, "workspace-error");
}

TEST_F(WorkspaceHooks, ATitleIsKeptUntilThePageChanges)
{
    auto const generation = open(std::string(maps));
    auto const ascent = official_page("/maps/ascent");
    load(std::string(maps), ascent);
    auto title = [&] { return registry->views.lock().value()->workspaces.at(std::string(maps)).title; };

    EXPECT_EQ(sent_by([&] { views().change_title(label(maps), "Ascent"); }),
        (Events { to_main("workspace-navigation", location(ascent, generation, "Ascent")) }));
    // Reporting the same page again keeps the title; a different page clears it.
    sent_by([&] { views().commit(label(maps), ascent); });
    EXPECT_EQ(title(), "Ascent") << "the same page reported again";
    sent_by([&] { views().commit(label(maps), official_page("/maps/bind")); });
    EXPECT_EQ(title(), std::nullopt);
}

TEST_F(WorkspaceHooks, APageThatLoadsOutOfSightStaysQuiet)
{
    // Opened with both flags false; the view is then shown and loaded, but the load leaves it out
    // of sight.
    open(std::string(maps), false, false);
    ASSERT_TRUE(views().show(label(maps)));
    load(std::string(maps), official_page("/maps"));
    EXPECT_FALSE(views().view(label(maps))->visible) << "loaded behind the workbench";

    std::string const tools(site::full_tools);
    open(tools);
    // With the main window hidden, the last script run in the loaded tools view is the pause, so
    // its media does not play.
    registry->views.lock().value()->main_window_hidden = true;
    load(tools, official_page("/crosshairs"));
    auto const scripts = views().scripts();
    EXPECT_EQ(scripts.back().label, label(tools));
    EXPECT_EQ(scripts.back().text, media_pause_script) << "loaded while the main window is in the tray";
}

TEST_F(WorkspaceHooks, CtrlKOpensTheQuickSearchAndF11OnlyEndsAPresentation)
{
    open(std::string(maps));
    std::string const id(site::full_training);
    open(id);
    struct Case {
        char const* name;
        std::string_view id;
        shell::KeyPress key;
        bool handled;
    };
    // Ctrl+K, with or without Shift, opens the quick search. Alt, a release or no Ctrl pass the
    // key to the page. F11 is not handled without a presentation, or in another workspace.
    Case const cases[] = {
        { "Ctrl+K", maps, { .key = "k", .control = true }, true },
        { "Ctrl+Shift+K", maps, { .key = "k", .control = true, .shift = true }, true },
        { "Ctrl+Alt+K", maps, { .key = "k", .control = true, .alt = true }, false },
        { "K released", maps, { .key = "k", .pressed = false, .control = true }, false },
        { "K alone", maps, { .key = "k" }, false },
        { "F11 without a presentation", site::full_training, { .key = "F11" }, false },
        { "F11 in another workspace", maps, { .key = "F11" }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        bool handled = false;
        auto const sent = sent_by([&] { handled = views().press_key(label(c.id), c.key); });
        EXPECT_EQ(handled, c.handled);
        // A handled key sends the quick-open event with full-maps as its source; an unhandled one
        // sends nothing.
        EXPECT_EQ(sent, c.handled ? Events { to_main("desktop-quick-open", R"({"source":"full-maps"})") } : Events {});
    }
    program.settle();
    auto const requests = program.runtime().requests();
    // After the loop settles there are exactly two focus-page requests, one for each handled
    // Ctrl+K case.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "main:focus-page"), 2);

    registry->views.lock().value()->active_workspace = id;
    ASSERT_TRUE(set_training_view_bounds(app(), label(id), { 0, 44, 800, 600 }));
    program.on_loop([&] { on_training_workspace_shown(app(), id); });
    load(id, official_page("/aim-duel"));
    ASSERT_TRUE(training->data.lock().value()->presentation);
    bool handled = true;
    // The F11 release is not handled, so the page gets it, and the presentation keeps running
    // until the press.
    program.on_loop([&] { handled = views().press_key(label(id), { .key = "F11", .pressed = false }); });
    EXPECT_FALSE(handled) << "the release reaches the page";
    program.on_loop([&] { handled = views().press_key(label(id), { .key = "F11" }); });
    EXPECT_TRUE(handled);
    EXPECT_FALSE(training->data.lock().value()->presentation);
}

TEST_F(WorkspaceHooks, NothingOfAWorkspaceWithoutAViewRecordIsSent)
{
    open(std::string(maps));
    // Clearing every workspace from the view record leaves the hooks with nothing to report
    // against.
    registry->views.lock().value()->workspaces.clear();
    // Neither a load, a failed load nor a title change sends any event.
    EXPECT_EQ(load(std::string(maps), official_page("/maps")), Events {});
    EXPECT_EQ(load(std::string(maps), official_page("/maps"), shell::LoadOutcome::Failed), Events {});
    EXPECT_EQ(sent_by([&] { views().change_title(label(maps), "Maps"); }), Events {});
}

}
