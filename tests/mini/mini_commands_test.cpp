/*
 * Exercises the assistant's caller check and commands on the headless runtime: which window and
 * page may call, what mini_get_state returns and counts, how mini_open_external filters links, and
 * what the tray menu entries do. Calls go through program.call or expect_answers with a window
 * label, a command and JSON arguments, and each case compares whether the reply resolved and what
 * its text is.
 */
#include "mini/assistant_program.h"
#include "mini/mini_caller.h"
#include "native_transport/official_hosts.h"
#include "records/mini_records.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

TEST(MiniCaller, OnlyTheAssistantPageInAnAssistantWindow)
{
    struct Case {
        char const* name;
        char const* window;
        char const* page; // none: the web view's address cannot be read
        char const* refusal; // none: accepted
    };
    constexpr char const* foreign = "此操作仅供本地助手使用";
    // Only the exact labels mini-ball, mini-card and mini-panel with the exact path
    // mini/index.html, plus any query or fragment, are accepted; another case, a trailing slash or
    // another site each give the same refusal text.
    Case const cases[] = {
        { "ball", "mini-ball", "mini/index.html?window=ball", nullptr },
        { "card", "mini-card", "mini/index.html?window=card", nullptr },
        { "panel with a free query", "mini-panel", "mini/index.html?window=panel&debug=1#top", nullptr },
        { "main window", "main", "mini/index.html?window=ball", foreign },
        { "label in another case", "Mini-Ball", "mini/index.html?window=ball", foreign },
        { "another page of the application", "mini-ball", "index.html", foreign },
        { "path with a trailing slash", "mini-ball", "mini/index.html/", foreign },
        { "path in another case", "mini-ball", "mini/Index.html", foreign },
        { "another site", "mini-ball", "https://mini.example/mini/index.html", foreign },
        { "no readable address", "mini-ball", nullptr, "无法识别助手窗口来源" },
    };
    shell::Builder builder;
    // Each case with a page gets its own web view labelled by its index; the case without one has
    // no view, so its address cannot be read and it gets the other refusal text.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].page)
            builder.setup(create_window({ .label = "view-" + std::to_string(i), .url = cases[i].page }));
    }
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto const& c = cases[i];
        SCOPED_TRACE(c.name);
        auto const checked = mini::require_mini_caller(program.app(), { c.window, "view-" + std::to_string(i) });
        EXPECT_EQ(checked.ok(), c.refusal == nullptr);
        if (!checked.ok() && c.refusal) {
            EXPECT_EQ(checked.error().text(), c.refusal);
        }
    }
}

TEST(MiniCommands, GetStateMarksThePagesThatAskedAndQuitEndsTheApplication)
{
    AssistantProgram setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto const runtime = assistant(program);
    std::string const state = records::mini::serialize_mini_state(mini_state(program));

    // An accepted call must answer with exactly the serialized state taken before the call.
    CallCase const from_card[] = { { "card", "mini-card", "mini_get_state", "{}", true, state.c_str() } };
    expect_answers(program, from_card);
    EXPECT_EQ(runtime->ready_pages.load(), 2) << "the card counts as another assistant page";
    CallCase const from_ball[] = { { "ball", "mini-ball", "mini_get_state", "{}", true, state.c_str() },
        { "main window", "main", "mini_get_state", "{}", false, "此操作仅供本地助手使用" } };
    expect_answers(program, from_ball);
    // The ball's accepted call raises ready_pages to 3; the refused call from the main window
    // leaves it there.
    EXPECT_EQ(runtime->ready_pages.load(), 3);

    CallCase const quit[] = { { "quit", "mini-panel", "mini_quit", "{}", true, "null" } };
    expect_answers(program, quit);
    // mini_quit resolves with null, and the application then exits with code 0.
    EXPECT_EQ(program.wait_for_exit(), 0);
}

TEST(MiniCommands, OpensOnlyTheSiteInTheParsersForm)
{
    AssistantProgram setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();

    struct Case {
        char const* name;
        char const* url; // a JSON text
        char const* refusal; // none: opened
    };
    constexpr char const* not_site = "仅支持打开Kavrion网站链接";
    // Text that does not parse as a URL, or holds a backslash, tab or line feed, is refused as
    // invalid; a URL that parses but is not https on port 443 without user information at one of
    // the known hosts gets the other refusal.
    Case const cases[] = {
        { "not a URL", R"("lineups")", "链接无效" },
        { "backslash inside", R"("https://{primary}\\@evil.example/")", "链接无效" },
        { "tab inside", R"("https://{primary}/\tx")", "链接无效" },
        { "line feed inside", R"("https://{primary}/\nx")", "链接无效" },
        { "http", R"("http://{primary}/maps")", not_site },
        { "port 8443", R"("https://{primary}:8443/")", not_site },
        { "user information", R"("https://user@{legacy}/")", not_site },
        { "another host", R"("https://{primary}.evil.example/")", not_site },
        { "port 443 written", R"("https://{primary}:443/maps")", nullptr },
        { "legacy www host", R"("https://{www}/privacy?lang=en#top")", nullptr },
        { "primary host in upper case", R"("https://WWW.{primary}/")", nullptr },
    };
    std::vector<std::string> expected_opened { with_hosts("https://{primary}/maps"),
        with_hosts("https://{www}/privacy?lang=en#top"), with_hosts("https://www.{primary}/") };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const reply
            = program.call("mini-panel", "mini_open_external", with_hosts(R"({"url":)") + with_hosts(c.url) + "}");
        EXPECT_EQ(reply.resolved, c.refusal == nullptr) << reply.text;
        EXPECT_EQ(reply.text, c.refusal ? c.refusal : "null");
    }
    EXPECT_EQ(setup.opener->opened(), expected_opened);

    // Once the opener refuses, an otherwise accepted link gets the browser error text instead of
    // null.
    setup.opener->refuse();
    auto const refused = program.call("mini-ball", "mini_open_external", with_hosts(R"({"url":"https://{legacy}/"})"));
    EXPECT_EQ(refused.text, "无法打开默认浏览器");
}

TEST(AssistantMenu, EntriesOpenThePanelShowTheWorkbenchAndQuit)
{
    AssistantProgram setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();
    // Menu events are raised from the event loop through on_loop.
    auto choose = [&](std::string_view item) { program.on_loop([&] { program.app().menu_event(item); }); };

    CallCase const popup[] = { { "menu at the pointer", "mini-ball", "mini_show_menu", "{}", true, "null" } };
    expect_answers(program, popup);
    // The popup is requested on the ball window.
    EXPECT_EQ(program.runtime().requests().back(), "mini-ball:popup-menu 1");

    choose("mini-settings");
    EXPECT_TRUE(mini_state(program).panel_open);
    EXPECT_EQ(mini_state(program).panel_view, "settings");
    choose("mini-open");
    EXPECT_EQ(mini_state(program).panel_view, "home");
    choose("desktop-quit"); // the tray's own entries are not the assistant's
    // mini-workspace shows the main window, which AssistantProgram created hidden.
    choose("mini-workspace");
    EXPECT_TRUE(program.runtime().window("main")->visible);
    choose("mini-quit");
    EXPECT_EQ(program.wait_for_exit(), 0);
}
