#pragma once

#include "common/result.h"
#include "platform/hotkeys/global_shortcuts.h"
#include "records/mini_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

// Another program holds the combination; the hotkey text takes the place of "{}".
inline constexpr std::string_view taken_at_start_text = "{} 已被其他程序占用，请在设置中更换快捷键";
inline constexpr std::string_view taken_on_update_text = "{} 已被其他程序占用，请尝试另一组快捷键";
inline constexpr std::string_view taken_after_recording_text = "{} 已被其他程序占用，请更换快捷键";
inline constexpr std::string_view summon_unavailable_text = "系统快捷键暂时不可用，可使用悬浮球或托盘打开助手";
inline constexpr std::string_view hotkey_state_unavailable_text = "快捷键状态暂时不可用";
inline constexpr std::string_view open_settings_first_text = "请先打开设置面板";
inline constexpr std::string_view recording_not_started_text = "暂时无法录制快捷键，请重试";

std::string hotkey_taken_text(std::string_view hotkey, std::string_view situation_text);

// The global shortcuts the desktop integration installed; null without them.
hotkeys::GlobalShortcuts* shortcut_facility(shell::App& app);
// By hotkey text; a text that does not read as a shortcut is never registered.
bool is_hotkey_registered(hotkeys::GlobalShortcuts& shortcuts, std::string_view hotkey);
Result<void> register_hotkey(hotkeys::GlobalShortcuts& shortcuts, std::string_view hotkey);
Result<void> unregister_hotkey(hotkeys::GlobalShortcuts& shortcuts, std::string_view hotkey);

// Once, by the set-up outside smoke-test mode: registers the settings' hotkey and notes in the
// state why it is not active. Sends no event: the pages ask for the state when they load.
void register_summon_hotkey_at_start(shell::App& app);

// Every press and release of a global shortcut, on the main thread. A press of the summon hotkey
// toggles the panel once until its release; nothing while a new hotkey is being recorded.
void on_mini_shortcut(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed);

// The settings' hotkey as a shortcut; none before the set-up or when it does not read as one.
std::optional<hotkeys::Shortcut> parse_summon_hotkey(shell::App& app);

// Starts or stops recording a new summon hotkey from the settings view: while recording the
// summon hotkey is released so that its keys reach the page. Blocking pool.
Result<records::mini::MiniState> set_shortcut_recording(shell::App& app, bool recording);

// After recording, with the update lock held: registers the summon hotkey again unless it is
// held already, and notes a conflict in the state.
Result<void> restore_summon_hotkey(shell::App& app);

}
