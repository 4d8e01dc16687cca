#pragma once

#include <string_view>

namespace kavrion {

namespace shell {
    class App;
    struct WindowEvent;
}

// Every activated menu item of the application.
void on_app_menu_event(shell::App& app, std::string_view item_id);

// Every event of every window, passed unchanged to each window's handler in a fixed order.
void on_window_event(shell::App& app, shell::WindowEvent& event);

}
