// Pop-up menus at the pointer; a chosen entry is reported to the application's menu listeners.

#include "platform/shell/gtk/gtk_runtime_impl.h"

namespace kavrion::shell {

namespace {

    void on_activate(GtkMenuItem*, gpointer data)
    {
        // The target sits in m_menu_targets behind a unique_ptr, so its address stays put when
        // that vector grows.
        auto const* target = static_cast<MenuTarget const*>(data);
        target->runtime->menu_item_chosen(target->item_id);
    }

}

void GtkRuntime::build_menu(MenuId menu, std::vector<MenuItem> const& items)
{
    // g_object_ref_sink turns the menu's floating reference into a held one, which adopt then
    // takes over.
    auto widget = adopt(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
    for (auto const& item : items) {
        // An item with an empty id becomes a separator, and its text is ignored.
        if (item.id.empty()) {
            gtk_menu_shell_append(GTK_MENU_SHELL(widget.get()), gtk_separator_menu_item_new());
            continue;
        }
        GtkWidget* entry = gtk_menu_item_new_with_label(item.text.c_str());
        auto const& target = m_menu_targets.emplace_back(std::make_unique<MenuTarget>(MenuTarget { this, item.id }));
        g_signal_connect(entry, "activate", G_CALLBACK(on_activate), target.get());
        gtk_menu_shell_append(GTK_MENU_SHELL(widget.get()), entry);
    }
    // Everything is shown now, so a later pop-up only has to place the menu.
    gtk_widget_show_all(widget.get());
    m_menus.emplace(menu, std::move(widget));
}

Result<void> GtkRuntime::show_menu(MenuId menu, std::string_view label)
{
    NativeWindow const& native = find(label);
    // An unmapped window has no surface to pop the menu up against, so it is refused first.
    if (!gtk_widget_get_mapped(native.window))
        return Error("window " + std::string(label) + " is not shown");
    GdkWindow* window = gtk_widget_get_window(native.window);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(native.window)));
    if (!pointer)
        return Error("the display has no pointer");
    int x = 0;
    int y = 0;
    // The pointer's position relative to the window; the menu's top-left corner goes on a 1×1
    // rectangle at that point.
    gdk_window_get_device_position(window, pointer, &x, &y, nullptr);
    GdkRectangle const at { x, y, 1, 1 };
    // at throws for a menu id that build_menu never filled.
    gtk_menu_popup_at_rect(
        GTK_MENU(m_menus.at(menu).get()), window, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    return {};
}

}
