/*
 * Checks the card's page keys against a fake global-shortcut facility: which keys an opening
 * registers, the keysError each case reports, and that closing releases them all. Presses reach
 * the card through the facility's callback, which records every event the card declines in
 * passed_on. Setting the mode saves it to the card file and syncs it. It is refused when the set
 * includes the summon hotkey or when the calling window may not control the card. The remaining
 * tests cover the card's size, drag and close commands and the window's own close request.
 */
#include "mini_card/card_program.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

namespace {

// The keysError text expected when at least one page key is held by another program.
constexpr char const* occupied = "翻页快捷键被其他程序占用，可以用卡片按钮翻页，或在助手设置里换一组";

// Each text goes through key(), which dereferences the parse result, so every text here must
// parse; order is kept because registered and passed_on are compared as ordered lists.
std::vector<hotkeys::Shortcut> keys(std::initializer_list<char const*> texts)
{
    std::vector<hotkeys::Shortcut> found;
    for (auto const* text : texts)
        found.push_back(key(text));
    return found;
}

}

TEST(CardKeys, WhatTheSyncRegistersAndReports)
{
    struct Case {
        char const* name;
        CardOptions options;
        std::vector<hotkeys::Shortcut> held_elsewhere;
        char const* mode; // set before the opening, when given
        std::vector<hotkeys::Shortcut> registered;
        records::JsonValue keys_error;
    };
    // Row "one held elsewhere": Alt+ArrowLeft is taken, so only Alt+ArrowRight registers and the
    // occupied text is reported. Without the facility an error is reported unless the mode is
    // "off", which wants no keys at all.
    Case const cases[] = {
        { "both free", {}, {}, nullptr, keys({ "Alt+ArrowLeft", "Alt+ArrowRight" }), nullptr },
        { "one held elsewhere", {}, keys({ "Alt+ArrowLeft" }), nullptr, keys({ "Alt+ArrowRight" }), occupied },
        { "no facility", { .shortcuts = false }, {}, nullptr, {}, "系统快捷键暂时不可用，可以用卡片上的按钮翻页" },
        { "no facility, mode off", { .shortcuts = false }, {}, "off", {}, nullptr },
        { "another mode", {}, {}, "ctrl-alt-arrows", keys({ "Ctrl+Alt+ArrowLeft", "Ctrl+Alt+ArrowRight" }), nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CardProgram card(c.options);
        // Must be in place before the opening, whose sync is what tries to register the keys.
        card.shortcuts->held_elsewhere = c.held_elsewhere;
        card.start();
        if (c.mode) {
            auto const set
                = card.call("mini-panel", "mini_card_set_keys", std::string(R"({"keys":")") + c.mode + "\"}");
            ASSERT_EQ(set.substr(0, 1), "{") << set;
        }
        auto const reply = card.open(4);
        EXPECT_EQ(member(reply, "keysError"), c.keys_error) << reply;
        EXPECT_EQ(card.shortcuts->registered, c.registered);

        // Closing releases every page key.
        auto const closed = card.call("mini-card", "mini_card_close");
        // Even rows that reported an error on opening report none once closed.
        EXPECT_EQ(member(closed, "keysError"), nullptr) << closed;
        EXPECT_TRUE(card.shortcuts->registered.empty());
    }
}

TEST(CardKeys, EachPressTurnsOnePageWhileTheCardIsOpen)
{
    CardProgram card;
    // The first opening can only register Alt+ArrowRight.
    card.shortcuts->held_elsewhere = keys({ "Alt+ArrowLeft" });
    card.start();
    ASSERT_EQ(card.open(4).substr(0, 14), R"({"open":true,")");
    card.key_event("Alt+ArrowRight", true);
    card.key_event("Alt+ArrowRight", true); // still held
    card.key_event("Alt+ArrowRight", false);
    card.key_event("Alt+ArrowLeft", true); // not registered: it is another program's
    card.shortcuts->held_elsewhere.clear();
    // Opening again while open syncs once more, and now Alt+ArrowLeft registers too.
    ASSERT_EQ(card.open(4).substr(0, 14), R"({"open":true,")");
    card.key_event("Alt+ArrowLeft", true);
    card.key_event("Alt+ArrowLeft", false);
    // One +1 from the right key despite the repeated press, and one -1 from the left key after the
    // second opening; steps go only to the card window.
    EXPECT_EQ(card.sent("mini-card", "mini:card-step"), (std::vector<std::string> { "1", "-1" }));
    EXPECT_TRUE(card.sent("mini-panel", "mini:card-step").empty());
    // Only the Alt+ArrowLeft press made while it was unregistered was declined.
    EXPECT_EQ(card.passed_on, keys({ "Alt+ArrowLeft" }));
}

TEST(CardKeys, AKeyHeldWhileTheCardClosesDoesNotSwallowTheNextPress)
{
    CardProgram card;
    card.start();
    ASSERT_EQ(card.open(4).substr(0, 14), R"({"open":true,")");
    card.key_event("Alt+ArrowRight", true);
    ASSERT_EQ(card.call("mini-card", "mini_card_close").substr(0, 15), R"({"open":false,")");
    card.key_event("Alt+ArrowRight", false); // the release reaches a closed card
    ASSERT_EQ(card.open(4).substr(0, 14), R"({"open":true,")");
    // Because the release arrived after closing, this press must count as new; had the held state
    // survived, it would look like a repeat and send no second "1".
    card.key_event("Alt+ArrowRight", true);
    EXPECT_EQ(card.sent("mini-card", "mini:card-step"), (std::vector<std::string> { "1", "1" }));
}

TEST(CardKeys, AStaleKeyAfterAModeChangeGoesOnToTheSummonHandler)
{
    CardProgram card;
    card.start();
    ASSERT_EQ(card.open(4).substr(0, 14), R"({"open":true,")");
    (*card.card().state.lock())->keys = mini_card::CardKeys::AltPage; // changed, not yet synced
    card.key_event("Alt+ArrowRight", true);
    // Alt+ArrowRight is not a page key of the current mode, so the card declines it and the
    // callback passes it on.
    EXPECT_EQ(card.passed_on, keys({ "Alt+ArrowRight" }));
    // The conflict check follows the mode in the state, not the keys registered.
    EXPECT_TRUE(mini_card::hotkey_conflicts_card_keys(card.app(), key("Alt+PageDown")));
    EXPECT_FALSE(mini_card::hotkey_conflicts_card_keys(card.app(), key("Alt+ArrowRight")));
}

TEST(CardKeys, SettingTheModeSavesSyncsAndRefusesTheSummonHotkey)
{
    // Alt+ArrowLeft belongs to the default alt-arrows set.
    CardProgram card({ .summon = "Alt+ArrowLeft" });
    card.start();
    // The start-up check turned the saved default off for this run.
    EXPECT_EQ(member(card.call("mini-panel", "mini_card_state"), "keys"), "off");

    EXPECT_EQ(card.call("mini-panel", "mini_card_set_keys", R"({"keys":"alt-arrows"})"),
        "refused: 这组按键包含悬浮助手的唤起快捷键，请换一组");
    // The refused mode was not saved.
    EXPECT_FALSE(std::filesystem::exists(card.card_file()));

    auto const events_before = card.sent("mini-panel", "mini:card").size();
    // The mode is also accepted as an object keyed by its name.
    EXPECT_EQ(card.call("mini-panel", "mini_card_set_keys", R"({"keys":{"alt-page":null}})"),
        R"({"open":false,"lineupId":null,"step":0,"nonce":0,"size":"m","keys":"alt-page","keysError":null})");
    EXPECT_TRUE(card.shortcuts->registered.empty()) << "the card is closed";
    EXPECT_EQ(file_text(card.card_file()), "{\n  \"size\": \"m\",\n  \"keys\": \"alt-page\",\n  \"position\": null\n}");
    EXPECT_EQ(card.sent("mini-panel", "mini:card").size(), events_before + 1);

    // A failed save still leaves the mode in effect and synced.
    std::filesystem::remove(card.card_file());
    // A folder where the file should be makes the save fail.
    std::filesystem::create_directories(card.card_file() / "inside");
    EXPECT_EQ(card.call("mini-panel", "mini_card_set_keys", R"({"keys":"off"})"), "refused: 无法更新卡片设置");
    EXPECT_EQ(member(card.call("mini-panel", "mini_card_state"), "keys"), "off");
    // The ball may not control the card, whatever the mode.
    EXPECT_EQ(card.call("mini-ball", "mini_card_set_keys", R"({"keys":"off"})"), "refused: 这个窗口不能控制副屏点位卡");
}

TEST(CardCommands, SizeStateDragAndCloseAnswerTheirWindows)
{
    CardProgram card;
    card.start();
    // Rows: window, command, arguments, whether it resolves, and the reply text. Only the close on
    // an already closed card resolves, answering with the state snapshot.
    CallCase const before_opening[] = {
        { "state from the ball", "mini-ball", "mini_card_state", "{}", false, "这个窗口不能控制副屏点位卡" },
        { "size from the panel", "mini-panel", "mini_card_set_size", R"({"size":"l"})", false,
            "这个窗口不能控制副屏点位卡" },
        { "drag from the panel", "mini-panel", "mini_card_start_drag", "{}", false, "这个窗口不能控制副屏点位卡" },
        { "close from the ball", "mini-ball", "mini_card_close", "{}", false, "这个窗口不能控制副屏点位卡" },
        { "a size that is none", "mini-card", "mini_card_set_size", R"({"size":"xl"})", false,
            "invalid args `size` for command `mini_card_set_size`: unknown variant `xl`, expected one of `s`, `m`, "
            "`l`" },
        { "a closed card closes again", "mini-panel", "mini_card_close", "{}", true,
            R"({"open":false,"lineupId":null,"step":0,"nonce":0,"size":"m","keys":"alt-arrows","keysError":null})" },
    };
    // Calls from the card page need its window to exist before any opening.
    card.program->on_loop([&] {
        (void)card.app().runtime().create_window({ .label = "mini-card", .url = "mini/index.html?window=card" });
    });
    expect_answers(*card.program, before_opening);

    // A size change while the card is closed: saved, sent, and the hidden window takes it.
    card.runtime().set_window("mini-card", [](auto& window) { window.visible = false; });
    EXPECT_EQ(member(card.call("mini-card", "mini_card_set_size", R"({"size":{"l":null}})"), "size"), "l");
    // The large size is 760 by 584 on this display, whose scale is 1.
    EXPECT_EQ(card.runtime().window("mini-card")->size, (ScreenSize { 760, 584 }));
    EXPECT_FALSE(card.card_visible());
    EXPECT_NE(file_text(card.card_file()).find(R"("size": "l")"), std::string::npos);
    EXPECT_EQ(member(card.sent("mini-panel", "mini:card").back(), "size"), "l");

    // Answers null and asks the runtime to start a move drag of the card window.
    EXPECT_EQ(card.call("mini-card", "mini_card_start_drag"), "null");
    EXPECT_EQ(card.runtime().requests().back(), "mini-card:start-move-drag");
}

TEST(CardCommands, TheWindowsCloseRequestClosesTheCardAndReleasesItsKeys)
{
    CardProgram card;
    card.start();
    ASSERT_EQ(card.open(4).substr(0, 14), R"({"open":true,")");
    ASSERT_EQ(card.shortcuts->registered.size(), 2u);
    card.program->on_loop([&] { (void)card.app().runtime().apply("mini-card", shell::WindowRequest::Close); });
    card.program->settle();
    EXPECT_TRUE(card.runtime().window("mini-card")) << "kept, only hidden";
    EXPECT_FALSE(card.card_visible());
    EXPECT_EQ(member(card.sent("mini-panel", "mini:card").back(), "open"), false);
    // The key sync runs on the blocking pool without being waited for.
    for (int i = 0; i < 200 && !card.shortcuts->registered.empty(); ++i) {
        card.program->settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(card.shortcuts->registered.empty());
}
