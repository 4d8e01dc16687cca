#pragma once

#include "common/result.h"
#include "platform/shell/menu.h"

#include <string_view>
#include <vector>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view menu_unavailable_text = "菜单不可用";

// The assistant menu's six entries, in order, the fifth a separator.
std::vector<shell::MenuItem> assistant_menu_items();

// Every menu event of the application, the tray's included; acts on the assistant's identifiers.
void on_mini_menu_event(shell::App& app, std::string_view item_id);

// Pops the assistant menu up over the window at the pointer.
Result<void> show_assistant_menu(shell::App& app, std::string_view window_label);

}
