/*
 * Connects the main window to the desktop once at set-up: loads the preferences, installs the
 * global shortcuts and applies the quick-open preference, creates the tray with its menu and
 * handlers, then publishes the gathered DesktopStatus and manages the DesktopState. Each failure
 * becomes a status text instead of an error, so set-up always completes. Later, the tray's
 * shown-changed callback keeps tray_available current.
 */
#include "desktop/desktop_integration.h"

#include "common/menu_items.h"
#include "desktop/desktop_preferences_file.h"
#include "desktop/desktop_state.h"
#include "desktop/main_window.h"
#include "desktop/quick_open.h"
#include "platform/shell/app.h"

#include <array>
#include <memory>

namespace kavrion {

namespace {

    constexpr std::string_view tray_id = "kavrion-workspace-tray";
    constexpr std::string_view tray_tooltip = "Kavrion · 工作台与悬浮助手";
    constexpr std::string_view home_item = "desktop-home";
    constexpr std::string_view search_item = "desktop-search";
    constexpr std::string_view quit_item = "desktop-quit";

    // In menu order; an entry without an id is the separator.
    constexpr std::array<MenuItemText, 7> tray_menu { {
        { home_item, open_workbench_text },
        { search_item, "搜索工具" },
        mini_open_item,
        mini_ball_item,
        mini_settings_item,
        { "", "" },
        { quit_item, quit_text },
    } };

    // Copies the menu table into owned strings; the separator passes through as an empty id and
    // label.
    tray::TrayConfig tray_config()
    {
        tray::TrayConfig config { std::string(tray_id), std::string(tray_tooltip), {} };
        for (auto const& [id, label] : tray_menu)
            config.menu.push_back({ std::string(id), std::string(label) });
        return config;
    }

    void install_shortcuts(
        shell::App& app, DesktopPlatform const& platform, DesktopState& desktop, DesktopStatus& status)
    {
        // A platform without an installer is treated like a failed install, giving the
        // shortcuts-unavailable text.
        auto installed = platform.install_shortcuts
            ? platform.install_shortcuts([&app](hotkeys::Shortcut const& shortcut, hotkeys::KeyState state) {
                  on_global_shortcut(app, shortcut, state);
              })
            : Result<std::unique_ptr<hotkeys::GlobalShortcuts>>(Error("no global shortcuts"));
        if (!installed) {
            // On failure shortcuts_ready stays false and shortcuts stays empty, keeping them in
            // step.
            status.shortcut_error = std::string(shortcuts_unavailable_text);
            return;
        }
        desktop.shortcuts = std::move(*installed);
        desktop.shortcuts_ready = true;
        // The registration outcome for the preferred state; its error, possibly none, replaces any
        // earlier one.
        auto outcome = set_quick_open_shortcut(*desktop.shortcuts, status.quick_open_enabled);
        status.shortcut_registered = outcome.registered;
        status.shortcut_error = std::move(outcome.error);
    }

    // An icon that no tray area shows is no tray: nothing would bring a hidden window back.
    void set_tray_shown(DesktopStatus& status, bool shown)
    {
        status.tray_available = shown;
        status.tray_error = shown ? std::nullopt : std::optional<std::string>(tray_unavailable_text);
    }

    // A tray area that appears later makes closing keep the window again; one that goes away makes
    // closing quit.
    void on_tray_shown_changed(std::weak_ptr<DesktopState> const& held, bool shown)
    {
        // DesktopState owns the tray, so the callback holds only a weak pointer to avoid a cycle;
        // once the state is gone, or its status lock cannot be had, the event is ignored.
        auto const desktop = held.lock();
        if (!desktop)
            return;
        if (auto status = desktop->status.lock())
            set_tray_shown(**status, shown);
    }

    // The failure's own detail is dropped: the user only learns that there is no tray.
    void create_tray(shell::App& app, DesktopPlatform const& platform, std::shared_ptr<DesktopState> const& desktop,
        DesktopStatus& status)
    {
        // The menu handler runs the desktop's own items first, then passes every id, those
        // included, to the application's menu listeners.
        tray::TrayHandlers handlers {
            [&app](tray::IconClick const& click) { on_tray_icon_click(app, click); },
            [&app](std::string_view item_id) {
                on_desktop_menu_event(app, item_id);
                app.menu_event(item_id);
            },
            [held = std::weak_ptr(desktop)](bool shown) { on_tray_shown_changed(held, shown); },
        };
        auto created = platform.create_tray ? platform.create_tray(tray_config(), std::move(handlers))
                                            : Result<std::unique_ptr<tray::Tray>>(Error("no tray"));
        if (!created) {
            set_tray_shown(status, false);
            return;
        }
        desktop->tray = std::move(*created);
        // A tray can exist without being shown; only a shown icon counts as available.
        set_tray_shown(status, desktop->tray->is_shown());
    }

}

void setup_desktop_integration(shell::App& app, files::Files& files, DesktopPlatform const& platform)
{
    auto loaded = load_desktop_preferences(files, platform.app_folder);
    auto desktop = std::make_shared<DesktopState>();
    desktop->settings_path = std::move(loaded.settings_path);
    DesktopStatus status;
    status.quick_open_enabled = loaded.preferences.quick_open_enabled;
    status.stay_in_tray = loaded.preferences.stay_in_tray;
    status.preferences_error = std::move(loaded.error);
    // Shortcuts and tray fill a local status, stored under the lock only at the end.
    install_shortcuts(app, platform, *desktop, status);
    create_tray(app, platform, desktop, status);
    **desktop->status.lock() = std::move(status);
    // Managed last, so the state becomes reachable only once complete.
    app.states().manage(desktop);
}

void on_tray_icon_click(shell::App& app, tray::IconClick const& click)
{
    // Only a single left-button release counts; presses, double clicks and other buttons are
    // ignored.
    if (click.button == tray::Button::Left && click.state == tray::ButtonState::Released && !click.double_click)
        show_main_window(app);
}

void on_desktop_menu_event(shell::App& app, std::string_view item_id)
{
    // Other ids, such as the assistant's, do nothing here.
    if (item_id == home_item)
        show_main_window(app, desktop_home_reason);
    else if (item_id == search_item)
        show_main_window(app, quick_open_reason);
    else if (item_id == quit_item)
        quit_application(app);
}

}
