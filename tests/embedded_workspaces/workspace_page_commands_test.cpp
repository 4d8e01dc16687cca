/*
 * Drives the page-facing workspace commands through the headless program: navigating a view, the
 * reload, back and forward actions, reading a view's live location, and the native status. Each
 * case names a calling window, a command and JSON arguments, and expects a resolved flag and a
 * reply text. Several tests fix the order of the checks. Link and id checks answer even while
 * another command holds both locks; the login check comes next, and then whether a current view
 * exists. The last test builds a program with only the client settings to show which commands
 * answer without any workspace state.
 */
#include "embedded_workspaces/workspace_stage.h"
#include "site/deployment.h"

#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::expect_answers;
using kavrion::testing::official_page;

namespace {

// Refusal text expected from any command that needs a login when it runs after sign_out.
constexpr char const* signed_out = "请先登录Kavrion账号，再进入桌面工作区";

// Address of the path on the legacy host, for comparison with a workspace whose data record has
// legacy_host set.
std::string legacy_page(std::string_view path)
{
    return "https://" + std::string(deployment::legacy_host) + std::string(path);
}

// Opens maps and tactics hidden under the current login, so commands find current views unless a
// test outdates or refuses them.
struct WorkspacePageCommands : kavrion::testing::WorkspaceStage {
    void SetUp() override
    {
        WorkspaceStage::SetUp();
        open("full-maps", "/maps");
        open("full-tactics", "/tactics");
    }

    // Reads the headless view's live address, not the address kept in the views record.
    std::string url(std::string const& id) { return views().view("workspace-" + id)->url; }
    // Writes the active workspace straight into the views record; workspace_action resolves to it
    // when no id is given.
    void set_active(std::string const& id) { registry->views.lock().value()->active_workspace = id; }

    // Answers that must come while another command holds both locks: refused before any lock.
    void expect_answers_before_any_lock(std::span<CallCase const> cases)
    {
        // With both locks held on this thread, any case that tried to take either lock would
        // block. An answer therefore shows its check ran before locking.
        auto const session = api->session_change_lock.lock();
        auto const workspace = client->command_lock.lock();
        expect_answers(program, cases);
    }
};

TEST_F(WorkspacePageCommands, NavigatingLoadsTheWorkspacesOwnLinkOnTheHostItWasOpenedOn)
{
    // The board path is over 3,000 characters long and ends in a percent-encoded fragment. It
    // shows that long paths and escapes reach the view unchanged.
    std::string const board = "/tactics#board=" + std::string(3000, 'x') + "%7B%22a%22%7D";
    std::string const board_arguments = R"({"path":")" + board + R"("})";
    CallCase const cases[] = {
        { "a map page", "main", "navigate_embedded_workspace", R"({"id":"full-maps","path":"/maps/ascent?side=a"})",
            true, "null" },
        { "a board through the tactics command", "main", "navigate_tactics_workspace", board_arguments.c_str(), true,
            "null" },
    };
    // Runs the cases one at a time so that each resulting address can be checked before the next
    // case runs.
    expect_answers(program, std::span(cases, 1));
    EXPECT_EQ(url("full-maps"), official_page("/maps/ascent?side=a"));
    expect_answers(program, std::span(cases + 1, 1));
    EXPECT_EQ(url("full-tactics"), official_page(board));

    // Puts tactics back on its plain page first, so the next check shows that
    // navigate_embedded_workspace loads the board itself.
    ASSERT_TRUE(views().navigate("workspace-full-tactics", official_page("/tactics")));
    auto const through_embedded
        = program.call("main", "navigate_embedded_workspace", R"({"id":"full-tactics","path":")" + board + R"("})");
    EXPECT_TRUE(through_embedded.resolved) << through_embedded.text;
    EXPECT_EQ(url("full-tactics"), official_page(board));

    (*registry->data.lock())->workspaces["full-maps"].legacy_host = true;
    // With legacy_host set on the data record, the same kind of path now loads on the legacy host
    // instead of the official one.
    ASSERT_TRUE(program.call("main", "navigate_embedded_workspace", R"({"id":"full-maps","path":"/maps"})").resolved);
    EXPECT_EQ(url("full-maps"), legacy_page("/maps"));
}

TEST_F(WorkspacePageCommands, NavigatingRefusesTheLinkFirstThenTheLoginThenAViewThatIsNotOpen)
{
    // All four are refused on the id or the link alone, ahead of the login check, since the caller
    // is signed out by then.
    CallCase const before_any_lock[] = {
        { "a tools link for the maps", "main", "navigate_embedded_workspace",
            R"({"id":"full-maps","path":"/crosshairs"})", false, "此链接不属于当前工作区" },
        { "not a full workspace", "main", "navigate_embedded_workspace", R"({"id":"settings","path":"/maps"})", false,
            "未知完整工作区" },
        { "a map link for the tactics", "main", "navigate_tactics_workspace", R"({"path":"/maps"})", false,
            "此链接不属于当前工作区" },
        { "an absolute link", "main", "navigate_embedded_workspace",
            R"({"id":"full-maps","path":"https://evil.example/maps"})", false, "工作区链接路径无效" },
    };
    sign_out();
    // Runs the four cases while both locks are held, so each refusal must come before any lock is
    // taken.
    expect_answers_before_any_lock(before_any_lock);

    CallCase const signed_out_cases[] = {
        { "signed out", "main", "navigate_embedded_workspace", R"({"id":"full-community","path":"/community"})", false,
            signed_out },
    };
    // A valid link for a workspace that was never opened reaches the login check and gets the
    // signed-out refusal, not the not-open one.
    expect_answers(program, signed_out_cases);
}

TEST_F(WorkspacePageCommands, NavigatingNeedsACurrentViewThatTakesTheNavigation)
{
    outdate_login("full-tactics");
    // Tactics stays open under an older login and the maps view refuses navigation, giving one
    // case for each check after the login.
    views().refuse("workspace-full-maps", Operation::Navigate, "the web view has crashed");
    CallCase const cases[] = {
        { "never opened", "main", "navigate_embedded_workspace", R"({"id":"full-community","path":"/community"})",
            false, "请先打开完整工作区" },
        { "opened under an earlier login", "main", "navigate_tactics_workspace", R"({"path":"/tactics"})", false,
            "请先打开完整工作区" },
        { "a view that cannot start it", "main", "navigate_embedded_workspace", R"({"id":"full-maps","path":"/maps"})",
            false, "工作区链接暂时无法打开" },
    };
    expect_answers(program, cases);
    // Tactics stays on the page it was opened on, since its navigation was refused.
    EXPECT_EQ(url("full-tactics"), official_page("/tactics"));
}

TEST_F(WorkspacePageCommands, PageActionsActOnTheResolvedViewShownOrHidden)
{
    // Makes full-maps the workspace that actions without an id act on.
    set_active("full-maps");
    CallCase const cases[] = {
        { "reload the active one", "main", "workspace_action", R"({"action":"reload"})", true, "null" },
        { "back in a hidden view", "main", "workspace_action", R"({"id":"full-tactics","action":"back"})", true,
            "null" },
        { "forward", "main", "workspace_action", R"({"id":null,"action":"forward"})", true, "null" },
    };
    // A null id counts the same as a missing one, and a hidden view still takes the action.
    expect_answers(program, cases);
    EXPECT_EQ(views().view("workspace-full-maps")->reloads, 1);
    // The reload is counted by the view itself, while back and forward reach the page as history
    // scripts, each on its resolved view.
    EXPECT_EQ(scripts(),
        (std::vector<Script> {
            { "workspace-full-tactics", "history.back()" }, { "workspace-full-maps", "history.forward()" } }));
}

TEST_F(WorkspacePageCommands, PageActionsMatchTheActionLast)
{
    // The maps view refuses reloads, and full-community gets a views entry with no created view,
    // which makes the entry-without-a-view case.
    views().refuse("workspace-full-maps", Operation::Reload, "the web view has crashed");
    (*registry->views.lock())->workspaces["full-community"] = { official_page("/community"), std::nullopt, false };
    // The action name is matched last and case-sensitively. "Back" with a bad or unopened id gets
    // the id or not-loaded refusal; only on full-maps does it get the unknown-action text.
    CallCase const signed_in[] = {
        { "no id and nothing active", "main", "workspace_action", R"({"action":"Back"})", false, "请先打开工作区" },
        { "an id labels refuse", "main", "workspace_action", R"({"id":"full maps","action":"Back"})", false,
            "工作区编号无效" },
        { "a workspace not open", "main", "workspace_action", R"({"id":"full-tools","action":"Back"})", false,
            "工作区尚未加载" },
        { "an entry without a view", "main", "workspace_action", R"({"id":"full-community","action":"reload"})", false,
            "工作区尚未加载" },
        { "an unknown action", "main", "workspace_action", R"({"id":"full-maps","action":"Back"})", false,
            "未知工作区操作" },
        { "the view's own refusal", "main", "workspace_action", R"({"id":"full-maps","action":"reload"})", false,
            "the web view has crashed" },
    };
    expect_answers(program, signed_in);
    sign_out();
    CallCase const signed_out_cases[] = {
        { "signed out", "main", "workspace_action", R"({"id":"full-maps","action":"Back"})", false, signed_out },
    };
    expect_answers(program, signed_out_cases);
    // No case got as far as a page script, since each one was refused first.
    EXPECT_TRUE(scripts().empty());
}

TEST_F(WorkspacePageCommands, TheLocationIsTheLiveAddressWithTheTitleRecordedForExactlyIt)
{
    (*registry->views.lock())->workspaces["full-maps"].title = "点位库";
    // The title kept for the recorded address is returned while the view is still on that address.
    auto const maps = program.call("main", "get_embedded_location", R"({"id":"full-maps"})");
    EXPECT_TRUE(maps.resolved);
    EXPECT_EQ(
        maps.text, R"({"id":"full-maps","url":")" + official_page("/maps") + R"(","title":"点位库","generation":1})");

    // Once the view moves, the title no longer belongs to the live address and is left out of the
    // reply.
    ASSERT_TRUE(views().navigate("workspace-full-maps", official_page("/maps/ascent")));
    auto const moved = program.call("main", "get_embedded_location", R"({"id":"full-maps"})");
    EXPECT_TRUE(moved.resolved);
    EXPECT_EQ(moved.text, R"({"id":"full-maps","url":")" + official_page("/maps/ascent") + R"(","generation":1})");
}

TEST_F(WorkspacePageCommands, TheLocationIsRefusedInTheOrderOfItsChecks)
{
    // Ids are matched case-sensitively, and unknown ones are refused before any lock.
    CallCase const before_any_lock[] = {
        { "not a full workspace", "main", "get_embedded_location", R"({"id":"settings"})", false, "未知完整工作区" },
        { "another case", "main", "get_embedded_location", R"({"id":"Full-maps"})", false, "未知完整工作区" },
    };
    expect_answers_before_any_lock(before_any_lock);

    // Sets up one workspace for each later refusal: community on about:blank, tools showing a maps
    // page, tactics under an old login, and favorites with a view that never navigated.
    open("full-community", "/community");
    ASSERT_TRUE(views().navigate("workspace-full-community", "about:blank"));
    open("full-tools", "/crosshairs");
    ASSERT_TRUE(views().navigate("workspace-full-tools", official_page("/maps")));
    outdate_login("full-tactics");
    ASSERT_TRUE(views().create({ .label = "workspace-full-favorites", .window_label = "main" }));
    {
        // Favorites is registered and made ready by hand, so its view has no page yet.
        auto data = registry->data.lock();
        embedded_workspaces::register_embedded_workspace(**data, "full-favorites", login_generation, false);
        (*data)->workspaces["full-favorites"].ready = true;
    }
    // Training was never opened and tactics is stale, so both answer not-loaded. The other three
    // have a current view whose live page is not their own, so they answer that the workspace is
    // switching.
    CallCase const cases[] = {
        { "only another workspace open", "main", "get_embedded_location", R"({"id":"full-training"})", false,
            "工作区尚未加载" },
        { "opened under an earlier login", "main", "get_embedded_location", R"({"id":"full-tactics"})", false,
            "工作区尚未加载" },
        { "on the blank page", "main", "get_embedded_location", R"({"id":"full-community"})", false, "工作区正在切换" },
        { "before its first page", "main", "get_embedded_location", R"({"id":"full-favorites"})", false,
            "工作区正在切换" },
        { "on another workspace's page", "main", "get_embedded_location", R"({"id":"full-tools"})", false,
            "工作区正在切换" },
    };
    expect_answers(program, cases);
    sign_out();
    CallCase const signed_out_cases[] = {
        { "signed out", "main", "get_embedded_location", R"({"id":"full-maps"})", false, signed_out },
    };
    expect_answers(program, signed_out_cases);
}

TEST_F(WorkspacePageCommands, TheStatusListsTheOpenWorkspacesInIdOrderWithoutALoginOrTheWorkspaceLock)
{
    std::string const version = "0.7.6";
    std::string const empty = R"({"activeId":null,"channel":"preview","platform":"linux","signed":false,"version":")"
        + version + R"(","workspaces":[]})";
    // With no workspaces and no login, the status still answers, as the empty reply expected below
    // shows.
    registry->views.lock().value()->workspaces.clear();
    sign_out();
    {
        // Holding the workspace command lock across the call shows that status never takes it.
        auto const workspace = client->command_lock.lock();
        auto const reply = program.call("main", "native_status");
        EXPECT_TRUE(reply.resolved);
        EXPECT_EQ(reply.text, empty);
    }

    {
        // Inserted with tools first, the reply still lists maps first, by id.
        auto views = registry->views.lock();
        (*views)->workspaces["full-tools"] = { official_page("/crosshairs"), "实用工具", true };
        (*views)->workspaces["full-maps"] = { official_page("/maps"), std::nullopt, false };
        (*views)->active_workspace = "full-tools";
    }
    auto const reply = program.call("main", "native_status");
    EXPECT_TRUE(reply.resolved);
    // A missing title comes back as null, and each entry carries its recorded url and visible
    // mark.
    EXPECT_EQ(reply.text,
        R"({"activeId":"full-tools","channel":"preview","platform":"linux","signed":false,"version":")" + version
            + R"(","workspaces":[{"id":"full-maps","title":null,"url":")" + official_page("/maps")
            + R"(","visible":false},{"id":"full-tools","title":"实用工具","url":")" + official_page("/crosshairs")
            + R"(","visible":true}]})");

    // With the views state poisoned, the main window gets the unavailable-state refusal, and a
    // call from a workspace page is refused outright.
    kavrion::testing::poison(registry->views);
    CallCase const cases[] = {
        { "an unavailable state", "main", "native_status", "{}", false, "工作区状态不可用" },
        { "a workspace page", "workspace-full-maps", "native_status", "{}", false, "此页面无权调用桌面功能" },
    };
    expect_answers(program, cases);
}

// Smoke-test mode has the client's settings but not the workspaces' state: the commands that do not
// need a login answer as with no workspace open.
TEST(WorkspacesWithoutTheirState, AnswerAsWithNoneOpen)
{
    shell::Builder builder;
    builder.manage(std::make_shared<ClientState>())
        .manage(std::make_shared<embedded_workspaces::TrainingWindowState>())
        .setup(kavrion::testing::create_window({ .label = "main", .url = "index.html", .visible = true }))
        .invoke_handler(
            commands::table_handler(commands::CommandTable { embedded_workspaces::embedded_workspaces_commands() }));
    kavrion::testing::HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    // Hiding and closing succeed as no-ops for any id, including one that is not a full workspace.
    CallCase const cases[] = {
        { "status", "main", "native_status", "{}", true,
            R"({"activeId":null,"channel":"preview","platform":"linux","signed":false,"version":"0.7.6","workspaces":[]})" },
        { "hide", "main", "hide_workspace", "{}", true, "null" },
        { "hide one", "main", "hide_workspace", R"({"id":"full-maps"})", true, "null" },
        { "close one", "main", "close_workspace", R"({"id":"full-maps"})", true, "null" },
        { "close another", "main", "close_workspace", R"({"id":"side-notes"})", true, "null" },
    };
    expect_answers(program, cases);
}

}
