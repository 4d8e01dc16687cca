#pragma once

#include "platform/hotkeys/global_shortcuts.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion {

namespace shell {
    class App;
}

// Ctrl+Alt+Space, and nothing else.
inline constexpr hotkeys::Shortcut quick_open_shortcut
    = hotkeys::make_shortcut(hotkeys::control | hotkeys::alt, hotkeys::Key::Space);

inline constexpr std::string_view shortcuts_unavailable_text = "系统快捷唤起暂时不可用，仍可从任务栏打开Kavrion";
inline constexpr std::string_view shortcut_occupied_text
    = "Ctrl + Alt + Space 暂时无法使用，可能已被其他程序占用；关闭占用程序后可重新开启";
inline constexpr std::string_view shortcut_stuck_text = "快捷唤起暂时无法关闭，请退出并重新打开Kavrion";

struct ShortcutOutcome {
    bool registered = false;
    std::optional<std::string> error; // why the shortcut is not in the wanted state
    bool operator==(ShortcutOutcome const&) const = default;
};

// Brings the registration of the quick-open shortcut into the wanted state.
ShortcutOutcome set_quick_open_shortcut(hotkeys::GlobalShortcuts& shortcuts, bool enabled);

// The one handler of the global-shortcut facility: the assistant sees every event first; then a
// press of the quick-open shortcut brings the main window up for a search when the user wants it.
void on_global_shortcut(shell::App& app, hotkeys::Shortcut const& shortcut, hotkeys::KeyState state);

}
