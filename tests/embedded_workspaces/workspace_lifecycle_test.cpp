/*
 * Exercises opening, closing and invalidating full workspaces through the main page's invoke calls
 * and the teardown functions, on WorkspaceStage's headless app with the local data root redirected
 * to a temporary folder. Each test checks where a workspace is kept: its view, the registry's data
 * entry and the view record. It also checks the invalidation events sent to the main page and the
 * cookie changes made on views. Invalid open arguments are refused before any view, entry or
 * cookie exists, and a failing open step removes what was built. Closing and invalidation remove
 * everything even when a step fails, and return the first failure.
 */
#include "embedded_workspaces/workspace_opening.h"
#include "embedded_workspaces/workspace_stage.h"
#include "embedded_workspaces/workspace_teardown.h"
#include "site/app_identity.h"
#include "support/environment.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::embedded_workspaces;
using kavrion::testing::CallCase;
using kavrion::testing::expect_answers;
using Emitted = shell::HeadlessRuntime::Emitted;

namespace {

// invalidated("full-maps", "closed") gives {"id":"full-maps","reason":"closed"}; nothing is
// escaped, so ids must not contain quotes.
std::string invalidated(std::string_view id, std::string_view reason)
{
    return R"({"id":")" + std::string(id) + R"(","reason":")" + std::string(reason) + "\"}";
}

struct WorkspaceLifecycle : kavrion::testing::WorkspaceStage {
    kavrion::testing::TemporaryFolder local;
    kavrion::testing::ScopedEnvironment environment;

    void SetUp() override
    {
        // Points the local data root at the temporary folder, which is where profile() resolves,
        // before the base SetUp runs.
        environment.set("LOCALAPPDATA", local.path().string());
        WorkspaceStage::SetUp();
    }

    // Returns every invalidation payload emitted since the app started, in order; tests compare
    // whole lists or the last one.
    std::vector<std::string> invalidations()
    {
        program.settle();
        std::vector<std::string> found;
        for (auto const& emitted : program.runtime().emitted())
            if (emitted.event == workspace_invalidated_event)
                found.push_back(emitted.payload);
        return found;
    }
    bool registered(std::string const& id) { return (*registry->data.lock())->workspaces.contains(id); }
    bool recorded(std::string const& id) { return view_record().workspaces.contains(id); }
    bool has_view(std::string const& id) { return views().view("workspace-" + id).has_value(); }

    // From a task, as the session code runs it.
    Result<void> run_on_task(std::function<Result<void>()> work)
    {
        // The lambda's references stay valid because this frame blocks on get() until the task has
        // set the value.
        std::promise<Result<void>> done;
        app().tasks().spawn([&] { done.set_value(work()); });
        return done.get_future().get();
    }

    std::filesystem::path profile(std::string_view id)
    {
        // The expected data folder for account-42, the account SignedInStage confirms.
        return workspace_profile_dir(local.path() / site::identifier, "account-42", id);
    }
};

// Bounds as an object; another test passes them as an array [x, y, width, height], and both are
// accepted.
constexpr char const* maps_on_legacy
    = R"({"id":"full-maps","path":"/maps/ascent","bounds":{"x":10,"y":50,"width":600,"height":400},"theme":"dark","entryMode":"legacy-top"})";

TEST_F(WorkspaceLifecycle, ClosingAFullWorkspaceTearsItDownAndTellsTheMainPage)
{
    open("full-maps", "/maps", true);
    open("full-tools", "/crosshairs");
    (*registry->views.lock())->active_workspace = "full-maps";
    // Closing an id that was never opened, or one that is not active, still answers null and
    // announces "closed", and leaves the active workspace unchanged.
    CallCase const cases[] = {
        { "never opened", "main", "close_workspace", R"({"id":"full-community"})", true, "null" },
        { "another than the active one", "main", "close_workspace", R"({"id":"full-tools"})", true, "null" },
    };
    expect_answers(program, cases);
    EXPECT_EQ(view_record().active_workspace, "full-maps");
    EXPECT_EQ(invalidations(),
        (std::vector { invalidated("full-community", "closed"), invalidated("full-tools", "closed") }));

    // With cookie deletion refused, the close answers that error, yet the view, entry, record and
    // active marker all go and "closed" is still sent.
    views().refuse("workspace-full-maps", Operation::DeleteCookies, "refused");
    CallCase const failing[] = {
        { "its cookie not cleared", "main", "close_workspace", R"({"id":"full-maps"})", false,
            "无法清除旧工作区会话，打开已取消" },
    };
    expect_answers(program, failing);
    EXPECT_FALSE(has_view("full-maps")) << "closed all the same";
    EXPECT_FALSE(registered("full-maps"));
    EXPECT_FALSE(recorded("full-maps"));
    EXPECT_EQ(view_record().active_workspace, std::nullopt);
    EXPECT_EQ(invalidations().back(), invalidated("full-maps", "closed"));
}

TEST_F(WorkspaceLifecycle, AViewThatCannotBeClosedLeavesNoRecordBehind)
{
    open("full-maps", "/maps");
    // With the close refused, the call fails but the registry entry and view record are still
    // removed.
    views().refuse("workspace-full-maps", Operation::Close, "refused");
    CallCase const cases[] = {
        { "close refused", "main", "close_workspace", R"({"id":"full-maps"})", false,
            "无法关闭旧工作区会话，请完全退出客户端后重试" },
    };
    expect_answers(program, cases);
    EXPECT_FALSE(registered("full-maps"));
    EXPECT_FALSE(recorded("full-maps"));
    EXPECT_EQ(views().cookie_changes().size(), 3u) << "its login cleared first";
}

TEST_F(WorkspaceLifecycle, AnIdThatIsNoFullWorkspaceTakesThePlainPath)
{
    // "side-notes" is not a full workspace, so its close removes the view and record without
    // cookies or an invalidation, and leaves full-maps registered.
    ASSERT_TRUE(views().create({ .label = "workspace-side-notes", .window_label = "main" }));
    (*registry->views.lock())->workspaces["side-notes"] = { "about:blank", std::nullopt, true };
    (*registry->views.lock())->active_workspace = "side-notes";
    open("full-maps", "/maps");
    CallCase const cases[] = {
        { "allowed characters", "main", "close_workspace", R"({"id":"side-notes"})", true, "null" },
        { "refused by labels", "main", "close_workspace", R"({"id":"side/notes"})", false, "工作区编号无效" },
    };
    expect_answers(program, cases);
    EXPECT_FALSE(has_view("side-notes"));
    EXPECT_FALSE(recorded("side-notes"));
    EXPECT_EQ(view_record().active_workspace, std::nullopt);
    EXPECT_TRUE(invalidations().empty());
    EXPECT_TRUE(views().cookie_changes().empty());
    EXPECT_TRUE(registered("full-maps"));
}

TEST_F(WorkspaceLifecycle, OnlyClosingAndALoginChangeAreAnnounced)
{
    // Each of these reasons tears the workspace down but emits nothing; only "closed" and
    // "session-changed" are announced.
    for (auto const reason : { close_reason::replaced, close_reason::create_failed, close_reason::bootstrap_failed,
             close_reason::navigation_failed }) {
        SCOPED_TRACE(reason);
        open("full-maps", "/maps");
        ASSERT_TRUE(run_on_task([&] { return close_workspace_session(app(), "full-maps", reason); }));
        EXPECT_FALSE(has_view("full-maps"));
        EXPECT_FALSE(registered("full-maps"));
    }
    EXPECT_TRUE(invalidations().empty());
}

TEST_F(WorkspaceLifecycle, AnInvalidationTearsDownAllSixInOrderAndKeepsTheFirstFailure)
{
    // With nothing open, one "session-changed" event is still sent for each id in
    // invalidation_order.
    ASSERT_TRUE(run_on_task([&] { return invalidate_all_workspaces(app()); }));
    std::vector<std::string> six;
    for (auto const id : invalidation_order)
        six.push_back(invalidated(id, "session-changed"));
    EXPECT_EQ(invalidations(), six) << "even with nothing open";

    open("full-maps", "/maps");
    open("full-training", "/aim-duel");
    open("full-tools", "/crosshairs");
    views().refuse("workspace-full-maps", Operation::AddCookie, "not this one"); // never asked: no login
    views().refuse("workspace-full-training", Operation::DeleteCookies, "refused");
    views().refuse("workspace-full-tools", Operation::Close, "refused");
    // The training view's deletion failure is returned even though the tools view's close also
    // fails; all three are still removed.
    auto const outcome = run_on_task([&] { return invalidate_all_workspaces(app()); });
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().text(), "无法清除旧工作区会话，打开已取消") << "the first failure, of the training view";
    for (auto const id : { "full-maps", "full-training", "full-tools" }) {
        EXPECT_FALSE(registered(id)) << id;
        EXPECT_FALSE(recorded(id)) << id;
    }
    // Twelve: six from the first invalidation and six from the second.
    EXPECT_EQ(invalidations().size(), 12u);
}

TEST_F(WorkspaceLifecycle, OpeningBuildsAViewOnTheChosenHostWithTheLogin)
{
    CallCase const cases[] = { { "legacy host", "main", "open_workspace", maps_on_legacy, true, "null" } };
    expect_answers(program, cases);
    // The legacy-top entry mode builds the view on the legacy host, with the path and bounds from
    // the call.
    auto const view = views().view("workspace-full-maps");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->url, "https://kavrion.example/maps/ascent");
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->bounds, (shell::LogicalRect { 10, 50, 600, 400 }));
    EXPECT_EQ(view->config.data_folder, profile("full-maps"));
    EXPECT_TRUE(std::filesystem::is_directory(profile("full-maps")));
    // The last cookie change adds the session cookie for the legacy host.
    EXPECT_EQ(views().cookie_changes().back(), "add kavrion_session kavrion.example");
    auto const entry = (*registry->data.lock())->workspaces.at("full-maps");
    EXPECT_TRUE(entry.ready);
    EXPECT_TRUE(entry.legacy_host);
    EXPECT_EQ(entry.session_generation, login_generation);
    EXPECT_EQ(view_record().workspaces.at("full-maps").url, "https://kavrion.example/maps/ascent");

    // Again while current: shown at the new rectangle, never navigated.
    CallCase const again[] = { { "reused", "main", "open_workspace",
        R"({"id":"full-maps","path":"/maps","bounds":[20,60,300,200],"theme":"light","entryMode":"legacy-top"})", true,
        "null" } };
    // Opening again under the same login reuses the view: new bounds, same URL, same generation.
    expect_answers(program, again);
    EXPECT_EQ(views().view("workspace-full-maps")->url, "https://kavrion.example/maps/ascent");
    EXPECT_EQ(views().view("workspace-full-maps")->bounds, (shell::LogicalRect { 20, 60, 300, 200 }));
    EXPECT_EQ((*registry->data.lock())->workspaces.at("full-maps").generation, entry.generation);

    // Under an older login: replaced, under the next generation, without telling the page.
    outdate_login("full-maps");
    expect_answers(program, cases);
    EXPECT_EQ((*registry->data.lock())->workspaces.at("full-maps").generation, entry.generation + 1);
    EXPECT_TRUE(invalidations().empty());
}

TEST_F(WorkspaceLifecycle, OpeningRefusesBeforeItLocksOrBuildsAnything)
{
    CallCase const cases[] = {
        { "another id", "main", "open_workspace",
            R"({"id":"full-news","path":"/maps","bounds":[10,50,600,400],"theme":"dark"})", false, "未知完整工作区" },
        { "a path of another workspace", "main", "open_workspace",
            R"({"id":"full-maps","path":"/tactics","bounds":[10,50,600,400],"theme":"dark"})", false,
            "此链接不属于当前工作区" },
        { "a theme in another case", "main", "open_workspace",
            R"({"id":"full-maps","path":"/maps","bounds":[10,50,600,400],"theme":"Light"})", false, "主题无效" },
        { "auto without an HTTPS client", "main", "open_workspace",
            R"({"id":"full-maps","path":"/maps","bounds":[10,50,600,400],"theme":"dark","entryMode":"auto"})", false,
            "网络组件暂时不可用" },
        { "no entry mode is auto", "main", "open_workspace",
            R"({"id":"full-maps","path":"/maps","bounds":[10,50,600,400],"theme":"dark"})", false,
            "网络组件暂时不可用" },
    };
    // Each call is refused before anything is built; the stage has no HTTPS client, so "auto" and
    // a missing entry mode both fail.
    expect_answers(program, cases);
    EXPECT_FALSE(has_view("full-maps"));
    EXPECT_FALSE(registered("full-maps"));
    EXPECT_TRUE(views().cookie_changes().empty());
}

TEST_F(WorkspaceLifecycle, AFailingStepTakesTheHalfBuiltViewDown)
{
    struct Case {
        char const* id;
        char const* path;
        Operation refused;
        char const* text;
    };
    Case const cases[] = {
        { "full-maps", "/maps", Operation::Create, "完整工作区暂时无法打开" },
        { "full-tools", "/crosshairs", Operation::AddCookie, "无法安全同步工作区登录状态" },
        { "full-community", "/community", Operation::Navigate, "完整工作区暂时无法加载" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string const id = c.id;
        // The step is refused for this workspace's label before the open; each open answers that
        // step's text and leaves nothing behind.
        views().refuse("workspace-" + id, c.refused, "refused");
        std::string const arguments = R"({"id":")" + id + R"(","path":")" + c.path
            + R"(","bounds":[10,50,600,400],"theme":"dark","entryMode":"legacy-top"})";
        CallCase const call[] = { { c.text, "main", "open_workspace", arguments.c_str(), false, c.text } };
        expect_answers(program, call);
        EXPECT_FALSE(has_view(id));
        EXPECT_FALSE(registered(id));
        EXPECT_FALSE(recorded(id));
    }
    EXPECT_TRUE(invalidations().empty());
}

TEST_F(WorkspaceLifecycle, AFileWhereTheDataFolderGoesStopsTheOpening)
{
    std::filesystem::create_directories(profile("full-maps").parent_path());
    // A regular file at the profile path stops the data folder from being created, so the opening
    // fails before registering.
    std::ofstream(profile("full-maps")) << "in the way";
    CallCase const call[]
        = { { "a file in the way", "main", "open_workspace", maps_on_legacy, false, "无法创建工作区缓存目录" } };
    expect_answers(program, call);
    EXPECT_FALSE(registered("full-maps"));
}

TEST_F(WorkspaceLifecycle, ALoginChangeDuringTheCookieStepTakesTheViewDown)
{
    // The generation is moved on as the login cookie is added, so the login no longer matches and
    // the opening removes its view and sends "session-changed".
    views().watch_cookie_changes([&](std::string const& change) {
        if (change.starts_with("add "))
            ++(*api->record.lock())->generation;
    });
    CallCase const call[]
        = { { "login changed", "main", "open_workspace", maps_on_legacy, false, "登录状态已变化，请重新打开工作区" } };
    expect_answers(program, call);
    EXPECT_FALSE(has_view("full-maps"));
    EXPECT_FALSE(registered("full-maps"));
    EXPECT_EQ(invalidations(), std::vector { invalidated("full-maps", "session-changed") });
}

TEST(WorkspaceProfiles, TheTacticsBoardHasOneFolderPerAccountAndTheOthersOnePerAccountAndWorkspace)
{
    std::filesystem::path const local = "/data/kavrion";
    // full-tactics uses one folder per account under tactics-webview-v1; other ids use
    // embedded-webview-v1/<account>/<id>.
    EXPECT_EQ(workspace_profile_dir(local, "account-1", "full-tactics"), local / "tactics-webview-v1/account-1");
    EXPECT_EQ(workspace_profile_dir(local, "account-2", "full-tactics"), local / "tactics-webview-v1/account-2");
    EXPECT_EQ(
        workspace_profile_dir(local, "account-1", "full-maps"), local / "embedded-webview-v1/account-1/full-maps");
}

}
