/*
 * Drives the desktop layer end to end through DesktopFixture, which starts the program with fake
 * global shortcuts, a fake tray and a settings file. Each test then reports window events, clicks
 * or presses on the program loop and checks four things: the reported status, the window requests,
 * the emitted events, and the ordered log of calls the fixture records. The table tests build a
 * fresh fixture for every case, so fake state such as combinations held elsewhere or tray
 * visibility never carries over from one case to the next.
 */
#include "desktop/desktop_fixture.h"
#include "desktop/quick_open.h"
#include "platform/shell/window_requests.h"

#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::DesktopFixture;
using Emitted = shell::HeadlessRuntime::Emitted;
using Kind = shell::WindowEvent::Kind;

namespace {

// Comparisons use the whole shortcut value, including its id, not just its keys.
constexpr auto quick_open = quick_open_shortcut;

// Settles the program before reading, so the list includes everything that work posted with
// on_loop has emitted up to this point.
std::vector<Emitted> emitted(DesktopFixture& fixture)
{
    fixture.program().settle();
    return fixture.program().runtime().emitted();
}

}

TEST(DesktopIntegration, StartsWithTheDefaultsTheShortcutAndTheTray)
{
    DesktopFixture fixture;
    fixture.start();
    auto const status = fixture.status();
    EXPECT_TRUE(status.quick_open_enabled);
    EXPECT_TRUE(status.stay_in_tray);
    EXPECT_TRUE(status.shortcut_registered);
    EXPECT_FALSE(status.shortcut_error);
    EXPECT_TRUE(status.tray_available);
    EXPECT_FALSE(status.tray_error);
    EXPECT_FALSE(status.preferences_error);
    EXPECT_TRUE(fixture.desktop().shortcuts_ready);
    // Exactly one combination is registered at start, and it is the quick-open shortcut.
    EXPECT_EQ(fixture.shortcuts().registered, std::vector { quick_open });
    // Starting with no settings file leaves it absent: defaults are used without being saved.
    EXPECT_FALSE(std::filesystem::exists(fixture.settings_file())) << "the loader never writes";

    // Dereferencing `created` assumes the tray was built; every case in this test leaves the tray
    // facilities working.
    auto const& tray = *fixture.tray.created;
    EXPECT_EQ(tray.id, "kavrion-workspace-tray");
    EXPECT_EQ(tray.tooltip, "Kavrion · 工作台与悬浮助手");
    // Only id and label pairs are compared; the pair with empty id and label sits between the
    // assistant items and quit.
    std::vector<std::pair<std::string, std::string>> menu;
    for (auto const& entry : tray.menu)
        menu.emplace_back(entry.id, entry.label);
    EXPECT_EQ(menu,
        (std::vector<std::pair<std::string, std::string>> { { "desktop-home", "打开工作台" },
            { "desktop-search", "搜索工具" }, { "mini-open", "打开点位速查" }, { "mini-ball", "显示 / 隐藏悬浮球" },
            { "mini-settings", "悬浮助手设置" }, { "", "" }, { "desktop-quit", "退出Kavrion" } }));
}

TEST(DesktopIntegration, FailuresOfTheFacilitiesBecomeTexts)
{
    // A null text means that facility must report no error; `ready` is the fixture's
    // shortcuts_ready flag.
    struct Case {
        char const* name;
        bool shortcuts_fail;
        bool occupied;
        bool tray_fails;
        bool tray_shown;
        bool ready;
        char const* shortcut_error;
        char const* tray_error;
    };
    // Each case breaks exactly one facility. `ready` is false only when global shortcuts are
    // unavailable as a whole, not when the one combination is taken elsewhere. A tray that is
    // created but shown by no tray area gets the same text as a tray that cannot be created.
    Case const cases[] = {
        { "no global shortcuts", true, false, false, true, false, "系统快捷唤起暂时不可用，仍可从任务栏打开Kavrion",
            nullptr },
        { "combination held elsewhere", false, true, false, true, true,
            "Ctrl + Alt + Space 暂时无法使用，可能已被其他程序占用；关闭占用程序后可重新开启", nullptr },
        { "no tray", false, false, true, true, true, nullptr, "系统托盘暂时不可用，关闭窗口时将正常退出" },
        { "an icon no tray area shows", false, false, false, false, true, nullptr,
            "系统托盘暂时不可用，关闭窗口时将正常退出" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopFixture fixture;
        fixture.shortcuts_fail = c.shortcuts_fail;
        if (c.occupied)
            fixture.held_elsewhere = { quick_open };
        fixture.tray.fail = c.tray_fails;
        fixture.tray.shown = c.tray_shown;
        fixture.start();
        auto const status = fixture.status();
        EXPECT_EQ(fixture.desktop().shortcuts_ready, c.ready);
        // Registered exactly when no shortcut text is expected; value_or("") lets an absent
        // optional compare equal to the empty string.
        EXPECT_EQ(status.shortcut_registered, c.shortcut_error == nullptr);
        EXPECT_EQ(status.shortcut_error.value_or(""), c.shortcut_error ? c.shortcut_error : "");
        EXPECT_EQ(status.tray_available, c.tray_error == nullptr);
        EXPECT_EQ(status.tray_error.value_or(""), c.tray_error ? c.tray_error : "");
    }
}

TEST(QuickOpenShortcut, ReachesTheWantedStateOrSaysWhyNot)
{
    // `outcome` is what set_quick_open_shortcut returns; in every row its first field equals
    // `registered_after`, and its second is the error text, if any.
    struct Case {
        char const* name;
        bool enabled;
        bool registered_before;
        bool occupied;
        bool unregister_fails;
        ShortcutOutcome outcome;
        bool registered_after;
    };
    std::string const occupied = "Ctrl + Alt + Space 暂时无法使用，可能已被其他程序占用；关闭占用程序后可重新开启";
    std::string const stuck = "快捷唤起暂时无法关闭，请退出并重新打开Kavrion";
    // "unwanted and not held" sets unregister_fails yet expects no error: nothing is held, so the
    // failing unregister is never reached. "unwanted and stuck" keeps the shortcut registered and
    // reports the stuck text.
    Case const cases[] = {
        { "wanted and held", true, true, false, false, { true, std::nullopt }, true },
        { "wanted and free", true, false, false, false, { true, std::nullopt }, true },
        { "wanted and occupied", true, false, true, false, { false, occupied }, false },
        { "unwanted and not held", false, false, false, true, { false, std::nullopt }, false },
        { "unwanted and held", false, true, false, false, { false, std::nullopt }, false },
        { "unwanted and stuck", false, true, false, true, { true, stuck }, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake per case, built with an empty list.
        hotkeys::FakeGlobalShortcuts shortcuts({});
        if (c.registered_before)
            shortcuts.registered = { quick_open };
        if (c.occupied)
            shortcuts.held_elsewhere = { quick_open };
        shortcuts.fail_unregister = c.unregister_fails;
        EXPECT_EQ(set_quick_open_shortcut(shortcuts, c.enabled), c.outcome);
        EXPECT_EQ(shortcuts.is_registered(quick_open), c.registered_after);
    }
}

TEST(QuickOpenShortcut, OnlyAPressOfExactlyTheShortcutShowsTheWindowWhenWanted)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // A different combination, which must be ignored.
    auto const other = hotkeys::make_shortcut(hotkeys::alt, hotkeys::Key::Space);
    // The same modifiers and key under id 7: a match needs the exact shortcut, not just the same
    // keys.
    auto const same_keys_other_id = hotkeys::Shortcut { 7, quick_open.modifiers, quick_open.key };
    program.on_loop([&] {
        // A release of the real shortcut is also ignored.
        fixture.shortcuts().release(quick_open);
        fixture.shortcuts().press(other);
        fixture.shortcuts().press(same_keys_other_id);
    });
    EXPECT_TRUE(emitted(fixture).empty());
    EXPECT_FALSE(program.runtime().window("main")->visible);

    program.on_loop([&] { fixture.shortcuts().press(quick_open); });
    // One press emits desktop-quick-open to main with a "null" payload, and shows the window.
    EXPECT_EQ(emitted(fixture), (std::vector<Emitted> { { "main", "desktop-quick-open", "null" } }));
    EXPECT_TRUE(program.runtime().window("main")->visible);
    // Four assistant entries, one for each shortcut event including the three ignored ones, then
    // "resume" from showing the window.
    EXPECT_EQ(fixture.calls(),
        (std::vector<std::string> { "mini:release", "mini:press", "mini:press", "mini:press", "resume" }))
        << "the assistant sees every event first";
}

TEST(QuickOpenShortcut, ThePreferenceDecidesNotTheRegistration)
{
    DesktopFixture fixture;
    // The settings turn quick open off while keeping the tray.
    fixture.write_settings(R"({"quickOpenEnabled":false,"stayInTray":true})");
    auto& program = fixture.start();
    // The press is still delivered. It reaches the assistant but neither emits nor shows the
    // window, because the preference is off.
    program.on_loop([&] { fixture.shortcuts().press(quick_open); });
    EXPECT_TRUE(emitted(fixture).empty());
    EXPECT_FALSE(program.runtime().window("main")->visible);
    EXPECT_EQ(fixture.calls(), std::vector<std::string> { "mini:press" });
}

TEST(MainWindow, CloseHidesIntoTheTrayOnlyWhenWantedAndPossible)
{
    struct Case {
        char const* name;
        char const* settings;
        bool tray_fails;
        // Case fields: `available` is the expected tray status, and `quits` says whether a close
        // ends the program.
        std::vector<bool> shown; // whether a tray area shows the icon, from the start on
        bool available;
        bool quits;
    };
    // A null settings file means the defaults, where both preferences are on. Availability follows
    // the last entry of `shown` unless creating the tray fails. For example, { true, false, true }
    // ends shown, so the close hides the window instead of quitting.
    Case const cases[] = {
        { "kept in the tray", nullptr, false, { true }, true, false },
        { "not wanted", R"({"quickOpenEnabled":true,"stayInTray":false})", false, { true }, true, true },
        { "no tray", nullptr, true, { true }, false, true },
        { "no tray area", nullptr, false, { false }, false, true },
        { "a tray area appeared later", nullptr, false, { false, true }, true, false },
        { "the tray area went away", nullptr, false, { true, false }, false, true },
        { "and came back", nullptr, false, { true, false, true }, true, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopFixture fixture;
        if (c.settings)
            fixture.write_settings(c.settings);
        fixture.tray.fail = c.tray_fails;
        fixture.tray.shown = c.shown.front();
        auto& program = fixture.start();
        // Starts at 1 because the first entry was applied before start.
        for (std::size_t i = 1; i < c.shown.size(); ++i)
            program.on_loop([&] { fixture.tray.show(c.shown[i]); });
        auto const status = fixture.status();
        EXPECT_EQ(status.tray_available, c.available);
        EXPECT_EQ(status.tray_error.has_value(), !c.available);
        // Shows the window first, so the close acts on a visible window and the call log starts
        // with "resume".
        program.on_loop([&] { show_main_window(program.app()); });
        EXPECT_TRUE(fixture.report({ .kind = Kind::CloseRequested })) << "the close itself is always cancelled";
        if (c.quits) {
            // On a quit the flag is set and the program exits with 0; the hiding checks do not
            // apply.
            EXPECT_TRUE(fixture.desktop().quitting.load());
            EXPECT_EQ(program.wait_for_exit(), 0);
            continue;
        }
        EXPECT_FALSE(program.runtime().window("main")->visible);
        EXPECT_FALSE(fixture.desktop().quitting.load());
        // "resume" comes from showing the window and "pause" from hiding it into the tray.
        EXPECT_EQ(fixture.calls(), (std::vector<std::string> { "resume", "pause" }));
    }
}

TEST(MainWindow, OnceQuittingAClosePassesAndTheLastWindowEndsTheProgram)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // Setting the flag directly skips any tray decision.
    fixture.desktop().quitting = true;
    // Once quitting, the close is not cancelled.
    EXPECT_FALSE(fixture.report({ .kind = Kind::CloseRequested }));
    (void)shell::request_window(program.runtime(), "main", shell::WindowRequest::Close);
    EXPECT_EQ(program.wait_for_exit(), 0);
}

TEST(MainWindow, HidingAndMinimisingPauseTheMediaShowingResumesIt)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // Resizes of a hidden window record nothing.
    fixture.report({ .kind = Kind::Resized, .width = 1440, .height = 940 }); // hidden: neither
    program.on_loop([&] { show_main_window(program.app()); });
    // A 0 by 0 size counts as minimised and pauses.
    fixture.report({ .kind = Kind::Resized, .width = 0, .height = 0 });
    // A real size while shown resumes.
    fixture.report({ .kind = Kind::Resized, .width = 1200, .height = 800 });
    (void)shell::request_window(program.runtime(), "main", shell::WindowRequest::Minimize);
    fixture.report({ .kind = Kind::Resized, .width = 1200, .height = 800 });
    // Moves, and events of other windows, record nothing.
    fixture.report({ .kind = Kind::Moved });
    program.on_loop([&] {
        shell::WindowEvent other { "mini-ball", Kind::Resized };
        program.app().window_event(other);
    });
    EXPECT_EQ(fixture.calls(), (std::vector<std::string> { "resume", "pause", "resume", "pause" }));
}

TEST(MainWindow, ShowingStepsAndTheReasonEvent)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    (void)shell::request_window(program.runtime(), "main", shell::WindowRequest::Minimize);
    program.on_loop([&] { show_main_window(program.app(), desktop_home_reason); });
    // A second launch with these arguments repeats the show, unminimise and focus steps.
    program.on_loop([&] { on_second_instance(program.app(), { "kavrion-client", "--autostart" }); });
    // Each show issues show, unminimise and focus in that order, even when the window is already
    // visible.
    EXPECT_EQ(program.runtime().requests(),
        (std::vector<std::string> { "main:minimize", "main:show", "main:unminimize", "main:focus", "main:show",
            "main:unminimize", "main:focus" }));
    // Only the explicit home reason produces an event.
    EXPECT_EQ(emitted(fixture), (std::vector<Emitted> { { "main", "desktop-home", "null" } }))
        << "a second launch shows the window without an event";
    auto const window = *program.runtime().window("main");
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.minimized);
    EXPECT_TRUE(window.focused);
}

TEST(Tray, TheIconShowsOnALeftReleaseTheMenuItemsAct)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    using tray::Button;
    using tray::ButtonState;
    program.on_loop([&] {
        // None of these four clicks shows the window; only a left release does.
        fixture.tray.click({ Button::Left, ButtonState::Pressed });
        fixture.tray.click({ Button::Right, ButtonState::Released });
        fixture.tray.click({ Button::Middle, ButtonState::Released });
        fixture.tray.click({ Button::Left, ButtonState::Pressed, true });
    });
    EXPECT_FALSE(program.runtime().window("main")->visible);
    program.on_loop([&] { fixture.tray.click({ Button::Left, ButtonState::Released }); });
    EXPECT_TRUE(program.runtime().window("main")->visible);
    // Showing through the icon logs a resume but emits nothing.
    EXPECT_TRUE(emitted(fixture).empty()) << "a plain click sends no event";

    program.on_loop([&] {
        // "desktop-Home" differs from "desktop-home" only in case and does nothing beyond being
        // logged, so menu ids match exactly.
        for (char const* item : { "desktop-home", "desktop-search", "mini-open", "desktop-Home" })
            fixture.tray.choose(item);
    });
    // desktop-home emits its own name and desktop-search emits desktop-quick-open; mini-open sends
    // nothing to main.
    EXPECT_EQ(emitted(fixture),
        (std::vector<Emitted> { { "main", "desktop-home", "null" }, { "main", "desktop-quick-open", "null" } }));
    // Every item is logged as "menu:<id>". The two desktop items first show the window, which logs
    // a resume even though it is already visible.
    EXPECT_EQ(fixture.calls(),
        (std::vector<std::string> { "resume", "resume", "menu:desktop-home", "resume", "menu:desktop-search",
            "menu:mini-open", "menu:desktop-Home" }));
}

TEST(Tray, QuitEndsTheProgramWithoutHidingAnything)
{
    DesktopFixture fixture;
    auto& program = fixture.start();
    // Quit from the tray menu ends the program and sets the quitting flag.
    program.on_loop([&] { fixture.tray.choose("desktop-quit"); });
    EXPECT_EQ(program.wait_for_exit(), 0);
    EXPECT_TRUE(fixture.desktop().quitting.load());
}
