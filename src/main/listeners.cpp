#include "main/listeners.h"

#include "platform/shell/app.h"

namespace kavrion {

// The assistant's menu handler acts on its own item ids and ignores the rest; the tray's desktop
// items are handled by the tray's own menu handler. The handler joins here with the assistant.
void on_app_menu_event(shell::App&, std::string_view) { }

// Each handler decides by the window's label whether an event concerns it. In this order: the
// fullscreen training presentation, the main window's close-to-tray and media pausing, the
// assistant's windows. They join here as the workspaces, the tray and the assistant land.
void on_window_event(shell::App&, shell::WindowEvent&) { }

}
