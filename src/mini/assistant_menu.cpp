/*
 * Builds the assistant menu from a fixed table of identifiers and texts, routes menu events by
 * identifier, and pops up the built menu. The set-up stores the menu's identifier in the Runtime.
 * Until then, and in smoke-test mode, where no menu is built, the popup fails with the unavailable
 * text.
 */
#include "mini/assistant_menu.h"

#include "common/menu_items.h"
#include "desktop/main_window.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/panel.h"
#include "mini/settings_update.h"
#include "platform/shell/app.h"
#include "platform/shell/window_operations.h"

#include <array>

namespace kavrion::mini {

namespace {

    constexpr MenuItemText workspace_item { "mini-workspace", open_workbench_text };
    constexpr MenuItemText quit_item { "mini-quit", quit_text };
    // An empty identifier and an empty text mark the separator, the fifth entry.
    constexpr MenuItemText separator { "", "" };
    constexpr std::array menu { mini_open_item, mini_ball_item, mini_settings_item, workspace_item, separator,
        quit_item };

}

std::vector<shell::MenuItem> assistant_menu_items()
{
    std::vector<shell::MenuItem> items;
    for (auto const& [id, text] : menu)
        items.push_back({ std::string(id), std::string(text) });
    return items;
}

// "mini-ball" flips ballVisible through the settings update, which saves it, shows or hides the
// ball and sends the state.
void on_mini_menu_event(shell::App& app, std::string_view item_id)
{
    // Events that arrive before the set-up has managed the Runtime are ignored, as are events in
    // an application without the assistant.
    if (!app.state<Runtime>())
        return;
    if (item_id == mini_open_item.id)
        (void)open_mini_panel(app, std::nullopt);
    else if (item_id == mini_ball_item.id)
        toggle_ball_visibility_later(app);
    else if (item_id == mini_settings_item.id)
        (void)open_mini_panel(app, std::string(settings_view));
    else if (item_id == workspace_item.id)
        show_main_window(app);
    else if (item_id == quit_item.id)
        quit_application(app);
}

Result<void> show_assistant_menu(shell::App& app, std::string_view window_label)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return Error(menu_unavailable_text);
    std::optional<shell::MenuId> menu_id;
    // The menu lock is held only long enough to copy the identifier, which keeps Runtime's rule of
    // one short hold per data lock.
    if (auto held = (*runtime)->menu.lock())
        menu_id = **held;
    if (!menu_id)
        return Error(menu_unavailable_text);
    return shell::popup_menu(app.runtime(), *menu_id, window_label);
}

}
