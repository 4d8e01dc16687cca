#pragma once

#include "platform/files/files.h"
#include "platform/hotkeys/global_shortcuts.h"
#include "platform/tray/tray.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion {

namespace shell {
    class App;
}

inline constexpr std::string_view tray_unavailable_text = "系统托盘暂时不可用，关闭窗口时将正常退出";

// The platform's share of the desktop integration: the program passes the real facilities, the
// tests their fakes.
struct DesktopPlatform {
    std::optional<std::filesystem::path> app_folder; // the local application folder, when resolvable
    hotkeys::InstallShortcuts install_shortcuts;
    tray::CreateTray create_tray;
};

// Main thread, once, after "main" exists and outside the smoke-test mode: loads the preferences,
// installs the global shortcuts with the quick-open shortcut as preferred, creates the tray, and
// manages DesktopState with the outcome. Never fails: each failure is a text in the status. The
// tray counts as available while a tray area of the desktop shows its icon, from then on.
void setup_desktop_integration(shell::App& app, files::Files& files, DesktopPlatform const& platform);

// The tray icon's handler: a left-button release shows the main window.
void on_tray_icon_click(shell::App& app, tray::IconClick const& click);

// The tray menu's own items; the assistant's items reach the application's menu listeners.
void on_desktop_menu_event(shell::App& app, std::string_view item_id);

}
