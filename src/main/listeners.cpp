#include "main/listeners.h"

#include "desktop/main_window.h"
#include "embedded_workspaces/training_presentation.h"
#include "mini/assistant_menu.h"
#include "mini/window_events.h"
#include "mini_card/card_window.h"
#include "platform/shell/app.h"

namespace kavrion {

// The assistant's menu handler acts on its own item ids (the tray's "mini-" items among them) and
// ignores the rest; the tray's desktop items are handled by the tray's own menu handler.
void on_app_menu_event(shell::App& app, std::string_view item_id) { mini::on_mini_menu_event(app, item_id); }

// Each handler decides by the window's label whether an event concerns it. In this order: the
// fullscreen training presentation (a close ends it before the window is hidden or the program
// quits), the main window's close-to-tray and media pausing, the lineup card, the assistant's ball
// and panel.
void on_window_event(shell::App& app, shell::WindowEvent& event)
{
    embedded_workspaces::on_training_window_event(app, event);
    on_main_window_event(app, event);
    mini_card::on_card_window_event(app, event);
    mini::on_mini_window_event(app, event);
}

}
