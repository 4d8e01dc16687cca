/*
 * Drives the assistant's settings commands and summon-hotkey events through a HeadlessApp built by
 * SettingsProgram, checking which combinations the fake global shortcuts hold after each step.
 * Commands go through program.call with a window name, since some are accepted only from the
 * panel, and key events run on the app's loop via on_mini_shortcut.
 */
#include "mini/settings_program.h"
#include "mini/settings_update.h"
#include "mini/summon_hotkey.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

namespace {

// Returns the reply text, prefixed with "refused: " when the call was rejected, so one comparison
// covers both outcomes.
std::string update(HeadlessApp& program, std::string const& patch, char const* window = "mini-panel")
{
    auto const reply = program.call(window, "mini_update_settings", R"({"patch":)" + patch + "}");
    return (reply.resolved ? "" : "refused: ") + reply.text;
}

std::string recording(HeadlessApp& program, bool on, char const* window = "mini-panel")
{
    auto const reply
        = program.call(window, "mini_set_shortcut_recording", on ? R"({"recording":true})" : R"({"recording":false})");
    return (reply.resolved ? "" : "refused: ") + reply.text;
}

}

TEST(MiniSettingsUpdate, SavesTheFileAndKeepsTheOldHotkeyWhenTheNewOneIsTaken)
{
    SettingsProgram settings;
    settings.shortcuts->held_elsewhere.push_back(shortcut("Ctrl+K"));
    auto& program = settings.start();
    ASSERT_TRUE(program.built()) << program.error();
    // Alt+Z is the hotkey registered at start with default settings.
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Z") });

    // The taken Ctrl+K is reported in hotkeyError while the reply's settings keep Alt+Z, and the
    // opacity from the same patch is still applied and saved. The saved position matches a 1920 ×
    // 1080 work area: x 1864 is 1920 − 48 − 8, the right edge with margin 8, and y 734 is
    // trunc(1080 × 0.68).
    EXPECT_EQ(update(program, R"({"opacity":0.5,"hotkey":"Ctrl+K"})"),
        R"({"settings":{"ballVisible":true,"snapToEdge":true,"opacity":0.5,"ballSize":"medium","hotkey":"Alt+Z","autostart":false},"hotkeyError":"Ctrl+K 已被其他程序占用，请尝试另一组快捷键","autostartError":null,"panelOpen":false,"panelView":"home"})");
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Z") });
    // The placement's save follows the settings' save: the ball sits at the right edge.
    EXPECT_EQ(file_text(settings.settings_file()), R"({
  "settings": {
    "ballVisible": true,
    "snapToEdge": true,
    "opacity": 0.5,
    "ballSize": "medium",
    "hotkey": "Alt+Z",
    "autostart": false
  },
  "position": {
    "x": 1864,
    "y": 734
  }
})");

    // A switch to a free combination releases the old one.
    EXPECT_NE(update(program, R"({"hotkey":"Alt+Shift+K"})")
                  .find(R"("hotkey":"Alt+Shift+K","autostart":false},"hotkeyError":null)"),
        std::string::npos);
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Shift+K") });
}

TEST(MiniSettingsUpdate, AnOldHotkeyThatCannotBeReleasedIsKept)
{
    SettingsProgram settings;
    auto& program = settings.start();
    ASSERT_TRUE(program.built()) << program.error();
    // Set after start, so Alt+Z registers normally and only its release fails.
    settings.shortcuts->stuck.push_back(shortcut("Alt+Z"));

    auto const reply = update(program, R"({"opacity":0.5,"hotkey":"Ctrl+K"})");
    EXPECT_NE(reply.find(R"("opacity":0.5,"ballSize":"medium","hotkey":"Alt+Z")"), std::string::npos) << reply;
    EXPECT_NE(reply.find(R"("hotkeyError":"旧快捷键未能释放，已保留原设置，请重试")"), std::string::npos) << reply;
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Z") });
    EXPECT_NE(file_text(settings.settings_file()).find(R"("hotkey": "Alt+Z")"), std::string::npos);
}

TEST(MiniSettingsUpdate, AFailedSaveUndoesTheSwitchAndTheAutostartWrite)
{
    SettingsProgram settings;
    auto& program = settings.start();
    ASSERT_TRUE(program.built()) << program.error();
    // This first update saves the file, so the removal below has a file to remove before a folder
    // takes its place.
    ASSERT_EQ(update(program, "{}").substr(0, 1), "{");
    // A folder where the file goes: the written temporary cannot be moved over it.
    std::filesystem::remove(settings.settings_file());
    std::filesystem::create_directories(settings.settings_file() / "inside");

    EXPECT_EQ(update(program, R"({"hotkey":"Ctrl+Shift+K","autostart":true})"), "refused: 无法更新设置文件");
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Z") });
    // The whole patch is undone, not just the hotkey, so the state equals the defaults.
    EXPECT_EQ(mini_state(program).settings, records::mini::MiniSettings {});
    EXPECT_TRUE(std::filesystem::is_directory(settings.settings_file() / "inside"));
    EXPECT_EQ(settings.registry->writes, 2) << "written, then written back";
}

TEST(MiniShortcut, AHeldHotkeyTogglesOnceAndRecordingSilencesIt)
{
    SettingsProgram settings;
    auto& program = settings.start();
    ASSERT_TRUE(program.built()) << program.error();
    auto event = [&](char const* text, bool pressed) {
        program.on_loop([&] { mini::on_mini_shortcut(program.app(), shortcut(text), pressed); });
    };
    // A repeated press while the key is held does not toggle again; only a press after a release
    // does, so the panel opens once and closes on the next press.
    event("Alt+Z", true);
    event("Alt+Z", true); // the key repeats
    EXPECT_TRUE(mini_state(program).panel_open);
    event("Alt+Z", false);
    event("Alt+Z", true);
    EXPECT_FALSE(mini_state(program).panel_open);
    event("Alt+Z", false);

    // Recording needs the settings panel open; the lowercase press that follows parses to the same
    // shortcut and opens the panel.
    EXPECT_EQ(recording(program, true), "refused: 请先打开设置面板");
    event("alt+z", true);
    event("Alt+Z", false);
    EXPECT_EQ(recording(program, true, "mini-ball"), "refused: 仅设置面板可录制快捷键");
    ASSERT_EQ(recording(program, true).substr(0, 1), "{");
    ASSERT_EQ(recording(program, true).substr(0, 1), "{") << "a second start keeps one recording";
    // While recording, the hotkey is unregistered, so the press below leaves the panel open
    // instead of toggling it.
    EXPECT_TRUE(settings.registered().empty());
    event("Alt+Z", true);
    EXPECT_TRUE(mini_state(program).panel_open) << "the keys reach the page";
    ASSERT_EQ(recording(program, false).substr(0, 1), "{");
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Z") });
}

TEST(MiniShortcut, AConflictMadeWhileRecordingOutlivesTheRecording)
{
    SettingsProgram settings;
    settings.shortcuts->held_elsewhere.push_back(shortcut("Ctrl+K"));
    auto& program = settings.start();
    ASSERT_TRUE(program.built()) << program.error();
    ASSERT_TRUE(program.call("mini-ball", "mini_open_panel", R"({"view":"settings"})").resolved);
    ASSERT_EQ(recording(program, true).substr(0, 1), "{");
    EXPECT_NE(update(program, R"({"hotkey":"Ctrl+K"})").find("Ctrl+K 已被其他程序占用，请尝试另一组快捷键"),
        std::string::npos);
    ASSERT_EQ(recording(program, false).substr(0, 1), "{");
    // Ending the recording restores Alt+Z, but the conflict text stays in the state instead of
    // going with the recording.
    EXPECT_EQ(settings.registered(), std::vector { shortcut("Alt+Z") });
    EXPECT_EQ(mini_state(program).hotkey_error, "Ctrl+K 已被其他程序占用，请尝试另一组快捷键");

    // Recording again and pressing Escape: the old hotkey returns and the text goes.
    ASSERT_EQ(recording(program, true).substr(0, 1), "{");
    ASSERT_EQ(recording(program, false).substr(0, 1), "{");
    EXPECT_EQ(mini_state(program).hotkey_error, std::nullopt);
}

TEST(MiniShortcut, WithoutTheFacilityNothingIsRegistered)
{
    SettingsProgram settings(false);
    auto& program = settings.start();
    ASSERT_TRUE(program.built()) << program.error();
    // Without the facility the state carries this notice from start, and a hotkey change is still
    // accepted and stored although nothing registers.
    EXPECT_EQ(mini_state(program).hotkey_error, "系统快捷键暂时不可用，可使用悬浮球或托盘打开助手");
    EXPECT_NE(update(program, R"({"hotkey":"Ctrl+K"})").find(R"("hotkey":"Ctrl+K")"), std::string::npos);
    EXPECT_TRUE(settings.registered().empty());
}
