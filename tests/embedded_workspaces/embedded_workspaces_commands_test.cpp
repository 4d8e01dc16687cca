/*
 * Tests the four workspace commands (activate, show, hide and resize) by calling them through the
 * program as the main page or as a workspace page. Each test checks the answers with
 * expect_answers, then reads the resulting state: which views are visible, their bounds, the
 * ordered list of scripts run in each view, the shared view record and the client's theme.
 * Expected scripts are built as label and text pairs from the pause, theme-sync and resume
 * scripts. Several tests poison a lock, sign out or mark a view as opened under an earlier login,
 * then check that a refused command changes nothing.
 */
#include "embedded_workspaces/media_scripts.h"
#include "embedded_workspaces/workspace_stage.h"
#include "language/theme_sync_script.h"

#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::expect_answers;

namespace {

// The refusal text expected from any command that checks the login after sign_out().
constexpr char const* signed_out = "请先登录Kavrion账号，再进入桌面工作区";
// The bounds a view keeps after open(). A refused command must leave these untouched, as the
// outdated-login test checks.
constexpr shell::LogicalRect opened_at { 0, 44, 800, 600 };
// The bounds a training view takes while its presentation holds it. The 1440 width is also the
// right edge that clipped rectangles are cut to.
constexpr shell::LogicalRect whole_window { 0, 0, 1440, 940 };

struct WorkspaceCommands : kavrion::testing::WorkspaceStage {
    // Held as std::string so that expected Script values compare equal to the recorded ones.
    std::string const pause { embedded_workspaces::media_pause_script };
    std::string const resume { embedded_workspaces::media_resume_script };

    void SetUp() override
    {
        // The stage's own setup runs first, so the views opened below belong to its program and
        // registry.
        WorkspaceStage::SetUp();
        // Both views are open but hidden, so every test starts with two workspaces that have views
        // and none that is active.
        open("full-maps", "/maps");
        open("full-tools", "/crosshairs");
    }

    // Builds the expected theme-sync script for the view labelled "workspace-<id>". The theme
    // defaults to light, which is what most activations pass.
    Script themed(std::string const& id, std::string_view theme = "light")
    {
        return { "workspace-" + id, language::theme_sync_script(theme) };
    }
    Script script(std::string const& id, std::string const& text) { return { "workspace-" + id, text }; }

    // Reads the training state's pending generation under its lock; it has a value only after the
    // training hook has fired.
    std::optional<std::uint64_t> training_pending() { return (*training->data.lock())->pending_generation; }
};

TEST_F(WorkspaceCommands, ActivatingShowsOneWorkspaceAtItsRectangleAndHidesTheOthers)
{
    CallCase const cases[] = {
        { "maps", "main", "activate_workspace",
            R"({"id":"full-maps","bounds":{"x":10,"y":50,"width":600,"height":400},"theme":"dark"})", true, "null" },
        { "tools, clipped", "main", "activate_workspace",
            R"({"id":"full-tools","bounds":[20,60,2000,400],"theme":"light"})", true, "null" },
    };
    // Only the first case runs here, so the state after activating maps can be checked before
    // tools is activated.
    expect_answers(program, std::span(cases, 1));
    EXPECT_TRUE(visible("full-maps"));
    EXPECT_EQ(bounds("full-maps"), (shell::LogicalRect { 10, 50, 600, 400 }));
    // The expected order is: pause the other view, sync the theme in the target, then resume the
    // target. Activating maps pauses full-tools even though full-tools was never shown.
    EXPECT_EQ(scripts(),
        (std::vector<Script> {
            script("full-tools", pause), themed("full-maps", "dark"), script("full-maps", resume) }));
    // The client status takes the theme passed to activate_workspace.
    EXPECT_EQ(status().theme, "dark");
    EXPECT_EQ(view_record().active_workspace, "full-maps");

    expect_answers(program, std::span(cases + 1, 1));
    EXPECT_FALSE(visible("full-maps"));
    EXPECT_TRUE(visible("full-tools"));
    // Clipping example: x 20 plus width 2000 would reach 2020. The width is cut to 1440 − 20 =
    // 1420 so the view ends at the window edge.
    EXPECT_EQ(bounds("full-tools"), (shell::LogicalRect { 20, 60, 1420, 400 }));
    // scripts_since(3) skips the three scripts left by the first activation, leaving only the
    // second one's pause, theme and resume.
    EXPECT_EQ(scripts_since(3),
        (std::vector<Script> { script("full-maps", pause), themed("full-tools"), script("full-tools", resume) }));
    EXPECT_FALSE(view_record().workspaces.at("full-maps").visible);
    EXPECT_TRUE(view_record().workspaces.at("full-tools").visible);
    EXPECT_EQ(view_record().active_workspace, "full-tools");
}

TEST_F(WorkspaceCommands, ActivatingRefusesInTheOrderOfItsChecks)
{
    char const* const maps = R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"light"})";
    // These run while signed in. An id with no view gets the not-loaded text, and a full workspace
    // that was never opened gets the login-changed text.
    CallCase const signed_in[] = {
        { "an id without a view", "main", "activate_workspace",
            R"({"id":"side-panel","bounds":[0,44,100,100],"theme":"light"})", false, "工作区尚未加载" },
        { "a full workspace not open", "main", "activate_workspace",
            R"({"id":"full-favorites","bounds":[0,44,100,100],"theme":"light"})", false,
            "工作区登录状态已变化，请重新打开工作区" },
    };
    // These run signed out, so each answer shows which check comes first. An id labels refuse is
    // answered as an invalid id even though its theme is also wrong, so the id is judged before
    // the theme. A valid side-panel id gets the signed-out text rather than not-loaded, so the
    // login is checked before the view lookup.
    CallCase const without_login[] = {
        { "a theme in capitals", "main", "activate_workspace",
            R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"Dark"})", false, "主题无效" },
        { "an id labels refuse", "main", "activate_workspace",
            R"({"id":"site::full_maps","bounds":[0,44,100,100],"theme":"Dark"})", false, "工作区编号无效" },
        { "a rectangle over the title area", "main", "activate_workspace",
            R"({"id":"full-maps","bounds":[0,43.5,100,100],"theme":"light"})", false, "工作区尺寸无效" },
        { "then the login", "main", "activate_workspace",
            R"({"id":"side-panel","bounds":[0,44,100,100],"theme":"light"})", false, signed_out },
        { "bounds of three numbers", "main", "activate_workspace",
            R"({"id":"full-maps","bounds":[0,44,100],"theme":"light"})", false,
            "invalid args `bounds` for command `activate_workspace`: invalid length 3, expected struct Bounds with "
            "4 elements" },
        { "a workspace page", "workspace-full-maps", "activate_workspace", maps, false, "此页面无权调用桌面功能" },
    };
    expect_answers(program, signed_in);
    sign_out();
    expect_answers(program, without_login);
    // No refused call runs a script or sets an active workspace.
    EXPECT_TRUE(scripts().empty());
    EXPECT_FALSE(view_record().active_workspace);
}

TEST_F(WorkspaceCommands, AViewOpenedUnderAnEarlierLoginIsNotShownAndNothingChanges)
{
    // Activating tools first gives a visible view and a light theme that the refused calls below
    // must leave alone.
    ASSERT_TRUE(
        program.call("main", "activate_workspace", R"({"id":"full-tools","bounds":[0,44,100,100],"theme":"light"})")
            .resolved);
    auto const before = scripts().size();
    // Marks full-maps as opened under an earlier login.
    outdate_login("full-maps");
    CallCase const cases[] = {
        { "activate", "main", "activate_workspace", R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"dark"})",
            false, "工作区登录状态已变化，请重新打开工作区" },
        { "show", "main", "show_workspace", R"({"id":"full-maps"})", false, "工作区登录状态已变化，请重新打开工作区" },
    };
    expect_answers(program, cases);
    // Neither refusal ran a script, changed visibility, the active workspace or the theme, or
    // moved full-maps from where it was opened.
    EXPECT_EQ(scripts().size(), before);
    EXPECT_TRUE(visible("full-tools"));
    EXPECT_EQ(view_record().active_workspace, "full-tools");
    EXPECT_EQ(status().theme, "light");
    EXPECT_EQ(bounds("full-maps"), opened_at);
}

TEST_F(WorkspaceCommands, WhileTheMainWindowIsHiddenAShownViewHasItsMediaPaused)
{
    // Sets the hidden-main-window mark directly in the view record before activating.
    registry->views.lock().value()->main_window_hidden = true;
    ASSERT_TRUE(
        program.call("main", "activate_workspace", R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"light"})")
            .resolved);
    EXPECT_TRUE(visible("full-maps"));
    // Index 0 is skipped. The shown view gets its theme and then a pause in place of the resume,
    // so its media stays stopped.
    EXPECT_EQ(scripts_since(1), (std::vector<Script> { themed("full-maps"), script("full-maps", pause) }));
}

TEST_F(WorkspaceCommands, ShowingAgainUsesTheLastPlaceAndTheStoredTheme)
{
    CallCase const cases[] = {
        { "nothing active yet", "main", "show_workspace", "{}", true, "null" },
        { "activate", "main", "activate_workspace", R"({"id":"full-maps","bounds":[5,50,300,200],"theme":"dark"})",
            true, "null" },
        { "hide", "main", "hide_workspace", "{}", true, "null" },
        { "the active one again", "main", "show_workspace", R"({"id":null})", true, "null" },
        { "a workspace not open", "main", "show_workspace", R"({"id":"full-favorites"})", false, "工作区尚未加载" },
        { "an id labels refuse", "main", "show_workspace", R"({"id":"full maps"})", false, "工作区编号无效" },
    };
    // A show with no id and nothing active answers null and runs no script.
    expect_answers(program, std::span(cases, 1));
    EXPECT_TRUE(scripts().empty());
    // Runs the rest in order: activate, hide, show again with a null id (treated as the active
    // one), then two refusals. A space in "full maps" makes the id invalid.
    expect_answers(program, std::span(cases + 1, std::size(cases) - 1));
    EXPECT_TRUE(visible("full-maps"));
    EXPECT_FALSE(visible("full-tools"));
    // The show reuses the rectangle from the last activation, because show_workspace carries no
    // bounds.
    EXPECT_EQ(bounds("full-maps"), (shell::LogicalRect { 5, 50, 300, 200 }));
    EXPECT_EQ(scripts().back(), script("full-maps", resume));
    // The stored dark theme is synced again just before the resume.
    EXPECT_EQ(scripts()[scripts().size() - 2], themed("full-maps", "dark"));

    sign_out();
    CallCase const signed_out_cases[] = {
        { "signed out", "main", "show_workspace", "{}", false, signed_out },
    };
    expect_answers(program, signed_out_cases);
}

TEST_F(WorkspaceCommands, HidingActsOnlyWithoutAnIdOrForTheActiveWorkspaceAndKeepsItActive)
{
    ASSERT_TRUE(
        program.call("main", "activate_workspace", R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"light"})")
            .resolved);
    // Hiding is expected to answer the same way after signing out, because it does not consult the
    // login.
    sign_out(); // hiding checks no login
    CallCase const cases[] = {
        { "another workspace", "main", "hide_workspace", R"({"id":"full-tools"})", true, "null" },
        { "an id labels refuse", "main", "hide_workspace", R"({"id":""})", false, "工作区编号无效" },
    };
    expect_answers(program, cases);
    EXPECT_TRUE(visible("full-maps"));

    ASSERT_TRUE(program.call("main", "hide_workspace", R"({"id":"full-maps"})").resolved);
    EXPECT_FALSE(visible("full-maps"));
    EXPECT_FALSE(view_record().workspaces.at("full-maps").visible);
    // Hiding keeps the workspace active, so a later show with no id finds it.
    EXPECT_EQ(view_record().active_workspace, "full-maps");
}

TEST_F(WorkspaceCommands, AFailingHideStopsTheWalkWithTheLaterMarksCleared)
{
    // Opens a third workspace, so the hide-all walk crosses three views in id order:
    // full-community, full-maps, full-tools.
    open("full-community", "/community", true);
    ASSERT_TRUE(views().show("workspace-full-maps"));
    ASSERT_TRUE(views().show("workspace-full-tools"));
    // Marks both as visible in the record as well, so the test can check that the marks are
    // cleared.
    for (auto const& id : { "full-maps", "full-tools" })
        registry->views.lock().value()->workspaces[id].visible = true;
    // Makes hiding full-maps fail with the given text.
    views().refuse("workspace-full-maps", Operation::Hide, "the view cannot be hidden");

    CallCase const cases[] = {
        { "hide all", "main", "hide_workspace", "{}", false, "the view cannot be hidden" },
    };
    // The walk hides full-community, fails at full-maps and never reaches full-tools, which stays
    // shown. Still, every record mark is cleared, including the marks of views after the failure.
    expect_answers(program, cases);
    EXPECT_FALSE(visible("full-community"));
    EXPECT_TRUE(visible("full-tools")) << "after the failure in id order";
    for (auto const& [id, view] : view_record().workspaces) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(view.visible);
    }
}

TEST_F(WorkspaceCommands, ResizingMovesAViewShownOrHiddenAndPassesOverWhatIsMissing)
{
    // Resize with no id and nothing active, or with an id that has no view, answers null and does
    // nothing. A y of 0 lies over the title area, and a slash makes the id invalid.
    CallCase const cases[] = {
        { "nothing active", "main", "resize_workspace", R"({"bounds":[0,44,100,100]})", true, "null" },
        { "a workspace without a view", "main", "resize_workspace",
            R"({"bounds":[0,44,100,100],"id":"full-favorites"})", true, "null" },
        { "a hidden view", "main", "resize_workspace", R"({"bounds":[30,70,500,300],"id":"full-tools"})", true,
            "null" },
        { "over the title area", "main", "resize_workspace", R"({"bounds":[30,0,500,300],"id":"full-tools"})", false,
            "工作区尺寸无效" },
        { "an id labels refuse", "main", "resize_workspace", R"({"bounds":[30,70,500,300],"id":"full/tools"})", false,
            "工作区编号无效" },
    };
    expect_answers(program, cases);
    // A hidden view is moved but not shown, and its record mark stays false.
    EXPECT_EQ(bounds("full-tools"), (shell::LogicalRect { 30, 70, 500, 300 }));
    EXPECT_FALSE(visible("full-tools"));
    EXPECT_FALSE(view_record().workspaces.at("full-tools").visible);

    ASSERT_TRUE(
        program.call("main", "activate_workspace", R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"light"})")
            .resolved);
    ASSERT_TRUE(program.call("main", "resize_workspace", R"({"bounds":[1,45,1500,200]})").resolved);
    // Without an id, the active view is moved. Example: x 1 plus width 1500 would reach 1501, so
    // the width is cut to 1440 − 1 = 1439.
    EXPECT_EQ(bounds("full-maps"), (shell::LogicalRect { 1, 45, 1439, 200 })) << "the active one, clipped";
    // The three scripts are those of the activation; moving adds none.
    EXPECT_EQ(scripts().size(), 3U) << "moving runs no script";
}

TEST_F(WorkspaceCommands, TheTrainingHookRunsOnlyWhenTheTrainingWorkspaceComesIntoSight)
{
    // Opened on /community, so the training presentation does not start and the pending mark is
    // left set, not consumed.
    open("full-training", "/community"); // no training page: nothing starts, the mark stays
    char const* const activate = R"({"id":"full-training","bounds":[0,44,400,400],"theme":"light"})";
    ASSERT_TRUE(program.call("main", "activate_workspace", activate).resolved);
    // The first activation brings the view into sight, so the hook runs and sets the pending
    // generation.
    EXPECT_TRUE(training_pending());

    training->data.lock().value()->pending_generation.reset();
    // The mark is cleared, then the already visible view is activated again; this must not fire
    // the hook.
    ASSERT_TRUE(program.call("main", "activate_workspace", activate).resolved);
    EXPECT_FALSE(training_pending()) << "already shown";

    ASSERT_TRUE(program.call("main", "hide_workspace", "{}").resolved);
    // A hide followed by an activation brings the view into sight again, so the hook fires again.
    ASSERT_TRUE(program.call("main", "activate_workspace", activate).resolved);
    EXPECT_TRUE(training_pending()) << "shown again after a hide";
}

TEST_F(WorkspaceCommands, ATrainingViewHeldByThePresentationKeepsCoveringTheWindow)
{
    // Opened on /aim-duel, so activating starts the training presentation.
    open("full-training", "/aim-duel");
    ASSERT_TRUE(
        program.call("main", "activate_workspace", R"({"id":"full-training","bounds":[0,44,400,400],"theme":"light"})")
            .resolved);
    // The presentation replaces the requested 400×400 rectangle with the whole window.
    EXPECT_EQ(bounds("full-training"), whole_window) << "the presentation started";

    CallCase const cases[] = {
        { "resize", "main", "resize_workspace", R"({"bounds":[0,44,300,300]})", true, "null" },
        { "activate again", "main", "activate_workspace",
            R"({"id":"full-training","bounds":[0,44,200,200],"theme":"light"})", true, "null" },
    };
    // Both calls resolve, but neither moves the view while the presentation holds it.
    expect_answers(program, cases);
    EXPECT_EQ(bounds("full-training"), whole_window);
}

TEST_F(WorkspaceCommands, AnUnavailableViewRecordIsReported)
{
    // Poisons the view-record lock, so reading it fails.
    kavrion::testing::poison(registry->views);
    CallCase const cases[] = {
        { "show", "main", "show_workspace", "{}", false, "工作区状态不可用" },
        { "hide with an id", "main", "hide_workspace", R"({"id":"full-maps"})", false, "工作区状态不可用" },
        { "hide without", "main", "hide_workspace", "{}", false, "工作区状态不可用" },
        { "resize without an id: nothing active", "main", "resize_workspace", R"({"bounds":[0,44,100,100]})", true,
            "null" },
    };
    expect_answers(program, cases);
}

TEST_F(WorkspaceCommands, AnUnavailableThemeStopsAShowBeforeTheViewIsMarked)
{
    // Poisons the client status, where the stored theme is read.
    kavrion::testing::poison(client->status);
    CallCase const cases[] = {
        { "show", "main", "show_workspace", R"({"id":"full-maps"})", false, "工作区状态不可用" },
        { "activate", "main", "activate_workspace", R"({"id":"full-maps","bounds":[0,44,100,100],"theme":"dark"})",
            false, "工作区状态不可用" },
    };
    expect_answers(program, cases);
    // The theme is read before the view is marked or shown, so a failed read leaves no active
    // workspace and a hidden view.
    EXPECT_FALSE(view_record().active_workspace);
    EXPECT_FALSE(visible("full-maps"));
}

}
