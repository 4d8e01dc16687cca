/*
 * Checks opening the card from the panel and the main window. An opening records the lineup, a
 * clamped step and a new nonce, builds the card window once and shows it without focus. It queues
 * a card copy in the offline store and tells the card and the panel. Refusals must come in a fixed
 * order and leave no window. When the window's style fails, the window is destroyed. Show and hide
 * jobs follow the card state at the moment they run. The saved corner is reused on later openings,
 * and a display failure leaves the card hidden.
 */
#include "mini_card/card_program.h"
#include "mini_offline/offline_state.h"

#include <future>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

TEST(CardOpening, RecordsTheLineupAndTheStepAsANewRequest)
{
    CardProgram card;
    card.start();
    // The state before any opening: closed, nonce 0, medium size, alt-arrow keys.
    EXPECT_EQ(card.call("mini-panel", "mini_card_state"),
        R"({"open":false,"lineupId":null,"step":0,"nonce":0,"size":"m","keys":"alt-arrows","keysError":null})");

    struct Case {
        char const* name;
        char const* window;
        char const* command;
        char const* arguments;
        char const* reply;
    };
    // Each row's nonce is one above the last, since all four open the same card; lineup 8's step
    // 1000 comes back as 39, and the main window's step 5 as 0.
    Case const cases[] = {
        { "no step", "mini-panel", "mini_card_open", R"({"lineupId":7})",
            R"({"open":true,"lineupId":7,"step":0,"nonce":1,"size":"m","keys":"alt-arrows","keysError":null})" },
        { "step null", "mini-panel", "mini_card_open", R"({"lineupId":7,"step":null})",
            R"({"open":true,"lineupId":7,"step":0,"nonce":2,"size":"m","keys":"alt-arrows","keysError":null})" },
        { "step 1000", "mini-panel", "mini_card_open", R"({"lineupId":8,"step":1000})",
            R"({"open":true,"lineupId":8,"step":39,"nonce":3,"size":"m","keys":"alt-arrows","keysError":null})" },
        { "the main window", "main", "desktop_card_open", R"({"lineupId":9,"step":5})",
            R"({"open":true,"lineupId":9,"step":0,"nonce":4,"size":"m","keys":"alt-arrows","keysError":null})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(card.call(c.window, c.command, c.arguments), c.reply);
    }

    // One window, shown without the focus at the top right, and the card copies queued in the store.
    EXPECT_EQ(card.runtime().windows_opened("mini-card"), 1);
    auto const window = card.runtime().window("mini-card").value();
    EXPECT_EQ(window.config.title, "Kavrion · 副屏点位卡");
    EXPECT_FALSE(window.config.decorations);
    EXPECT_TRUE(window.config.style.transparent);
    EXPECT_EQ(window.style,
        (shell::WindowStyle { .no_activate = true, .tool_window = true, .topmost = true, .transparent = true }));
    EXPECT_TRUE(window.visible);
    // 1920 minus the width 560 minus a 24 margin gives x 1336; y is that same 24.
    EXPECT_EQ(window.position, (ScreenPoint { 1336, 24 }));
    EXPECT_EQ(window.size, (ScreenSize { 560, 456 }));
    auto const requests = card.runtime().requests();
    // Each of the four openings showed it without activation.
    EXPECT_EQ(std::ranges::count(requests, "mini-card:show-without-activation"), 4);
    EXPECT_EQ(std::ranges::count(requests, "mini-card:show"), 0);
    auto const queue = (*card.app().state<mini_offline::Offline>()->lists.lock())->queue;
    // Four openings of lineups 7, 7, 8 and 9 leave three entries.
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.front().origin, mini_offline::Origin::Card);
    // Each opening told the card and the panel.
    EXPECT_EQ(card.sent("mini-card", "mini:card").size(), 8u) << "the opening's event and its key sync's";
    EXPECT_EQ(card.sent("mini-panel", "mini:card").size(), 8u);
    EXPECT_FALSE(std::filesystem::exists(card.card_file())) << "opening saves nothing";
}

TEST(CardOpening, RefusalsComeInTheirOrderAndLeaveNoWindow)
{
    struct Case {
        char const* name;
        CardOptions options;
        char const* window;
        char const* command;
        char const* arguments;
        char const* text;
    };
    // Row order is the check order: lineup 0 is refused even in smoke-test mode, and smoke-test
    // mode before any window check.
    Case const cases[] = {
        { "lineup 0 before smoke-test mode", { .smoke = true }, "mini-panel", "mini_card_open", R"({"lineupId":0})",
            "点位编号无效" },
        { "smoke-test mode", { .smoke = true }, "main", "desktop_card_open", R"({"lineupId":3})",
            "副屏点位卡暂时不可用" },
        { "no store folder", { .store_folder = false }, "mini-panel", "mini_card_open", R"({"lineupId":3})",
            "离线目录不可用，暂时无法保存到本机" },
        { "from the card page", {}, "mini-card", "mini_card_open", R"({"lineupId":3})", "这个窗口不能控制副屏点位卡" },
        { "from the ball", {}, "mini-ball", "mini_card_open", R"({"lineupId":3})", "这个窗口不能控制副屏点位卡" },
        { "the main window's command from the panel", {}, "mini-panel", "desktop_card_open", R"({"lineupId":3})",
            "此页面无权调用桌面功能" },
        { "a negative step", {}, "mini-panel", "mini_card_open", R"({"lineupId":3,"step":-1})",
            "invalid args `step` for command `mini_card_open`: invalid value: integer `-1`, expected u32" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CardProgram card(c.options);
        card.start();
        // The card page needs its window to exist before it can call, which is why its row expects
        // one window opened.
        if (std::string(c.window) == "mini-card")
            card.program->on_loop([&] {
                (void)card.app().runtime().create_window(
                    { .label = "mini-card", .url = "mini/index.html?window=card" });
            });
        EXPECT_EQ(card.call(c.window, c.command, c.arguments), std::string("refused: ") + c.text);
        EXPECT_EQ(card.runtime().windows_opened("mini-card"), std::string(c.window) == "mini-card" ? 1 : 0);
        // Whatever the refusal, the card stays closed.
        EXPECT_EQ(card.call("mini-panel", "mini_card_state").substr(0, 16), R"({"open":false,"l)");
    }
}

TEST(CardOpening, ConcurrentOpeningsBuildOneWindow)
{
    CardProgram card;
    card.start();
    auto first = std::async(std::launch::async, [&] { return card.open(11); });
    // One opening from the panel and one from the main window at once still give one window and
    // two nonces.
    auto second = std::async(std::launch::async, [&] { return card.open(12, "main"); });
    auto const replies = std::vector { first.get(), second.get() };
    for (auto const& reply : replies)
        ASSERT_EQ(reply.substr(0, 14), R"({"open":true,")") << reply;
    EXPECT_EQ(card.runtime().windows_opened("mini-card"), 1);
    auto const nonce = member(card.call("mini-panel", "mini_card_state"), "nonce");
    EXPECT_EQ(nonce, 2);
}

TEST(CardOpening, AFailedStyleDestroysTheWindowAndTheNextOpeningBuildsAnother)
{
    CardProgram card;
    card.start();
    // The style step now fails, so the built window is destroyed and the opening refused.
    card.runtime().refuse_placement("mini-card");
    EXPECT_EQ(card.open(5), "refused: 无法设置副屏点位卡窗口行为");
    EXPECT_FALSE(card.runtime().window("mini-card"));
    EXPECT_EQ(std::ranges::count(card.runtime().requests(), "mini-card:destroy"), 1);
    EXPECT_EQ(member(card.call("mini-panel", "mini_card_state"), "nonce"), 0) << "the state is unchanged";

    card.runtime().refuse_placement("mini-card", false);
    EXPECT_EQ(member(card.open(5), "nonce"), 1);
    // The next opening builds a second window.
    EXPECT_EQ(card.runtime().windows_opened("mini-card"), 2);
    EXPECT_TRUE(card.card_visible());
}

TEST(CardOpening, ShowAndHideJobsFollowTheStateWhenTheyRun)
{
    CardProgram card;
    card.start();
    ASSERT_EQ(card.open(5).substr(0, 14), R"({"open":true,")");

    // A close between an opening's state change and its show job wins, and the other way round.
    for (bool const reopened : { false, true }) {
        SCOPED_TRACE(reopened ? "closed, then opened" : "opened, then closed");
        std::promise<void> gate;
        // Blocks the main loop so the show and hide jobs queue behind the gate and run only after
        // both state changes.
        card.runtime().post([&] { gate.get_future().wait(); });
        if (reopened) {
            mini_card::close_mini_card(card.app());
            (*card.card().state.lock())->open = true;
            mini_card::show_mini_card_on_main(card.app());
        } else {
            (*card.card().state.lock())->open = true;
            mini_card::show_mini_card_on_main(card.app());
            mini_card::close_mini_card(card.app());
        }
        gate.set_value();
        card.program->settle();
        EXPECT_EQ(card.card_visible(), reopened);
    }
}

TEST(CardOpening, ThePlacementFollowsTheSavedCornerAndItsFailureLeavesTheCardHidden)
{
    CardProgram card;
    card.start();
    ASSERT_EQ(card.open(5).substr(0, 14), R"({"open":true,")");
    // The user drops the card: its corner is saved, and the next opening puts it there again.
    card.runtime().end_move_drag("mini-card", { 300, 200 });
    card.program->settle();
    EXPECT_EQ(file_text(card.card_file()),
        "{\n  \"size\": \"m\",\n  \"keys\": \"alt-arrows\",\n  \"position\": {\n    \"x\": 300,\n    \"y\": 200\n  "
        "}\n}");
    // Moves the window away so the next opening must put it back itself.
    card.program->on_loop([&] { (void)card.app().runtime().move("mini-card", { 0, 0 }); });
    ASSERT_EQ(card.open(5).substr(0, 14), R"({"open":true,")");
    EXPECT_EQ(card.runtime().window("mini-card")->position, (ScreenPoint { 300, 200 }));

    ASSERT_EQ(card.call("mini-card", "mini_card_close").substr(0, 15), R"({"open":false,")");
    card.displays->fail("no monitors");
    EXPECT_EQ(card.open(6), "refused: 显示器不可用");
    EXPECT_FALSE(card.card_visible());
    // The opening's state change is made before placement, so it survives the failure.
    EXPECT_EQ(member(card.call("mini-panel", "mini_card_state"), "open"), true) << "the state change stays";
}
