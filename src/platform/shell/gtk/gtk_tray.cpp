/*
 * Puts a status icon in the X11 tray and turns its clicks, its embedding and its menu's items into
 * calls on the given TrayHandlers. create_gtk_tray builds the menu from config.menu, giving each
 * item that is not a separator a heap MenuItemTarget with its id. It then makes the icon from the
 * first default window icon and hands icon, menu and targets to a GtkTray. The GtkTray keeps its
 * own copy of the handlers, points every target at it and connects the icon's signals with it, or
 * with the menu, as data.
 */
#include "platform/shell/gtk/gtk_tray.h"

#include "platform/shell/gtk/gobject_ptr.h"

#include <gtk/gtk.h>

// GtkStatusIcon is the X11 tray icon GTK 3 offers; its deprecation concerns other desktops.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace kavrion::shell {

namespace {

    // handlers stays null from menu_item until the GtkTray constructor sets it; the menu cannot
    // pop up before then, as popup-menu is connected only after that.
    struct MenuItemTarget {
        tray::TrayHandlers* handlers;
        std::string id;
    };

    class GtkTray final : public tray::Tray {
    public:
        GtkTray(tray::TrayHandlers handlers, GObjectPtr<GtkStatusIcon> icon, GObjectPtr<GtkWidget> menu,
            std::vector<std::unique_ptr<MenuItemTarget>> targets)
            : m_handlers(std::move(handlers))
            , m_icon(std::move(icon))
            , m_menu(std::move(menu))
            , m_targets(std::move(targets))
        {
            // Targets are held by unique_ptr, so the addresses given to the activate signals
            // survive the vector's moves; only the handlers pointer, which must name this object's
            // m_handlers, is set here.
            for (auto& target : m_targets)
                target->handlers = &m_handlers;
            g_signal_connect(m_icon.get(), "button-press-event", G_CALLBACK(on_button), &m_handlers);
            g_signal_connect(m_icon.get(), "button-release-event", G_CALLBACK(on_button), &m_handlers);
            g_signal_connect(m_icon.get(), "popup-menu", G_CALLBACK(on_popup), m_menu.get());
            g_signal_connect(m_icon.get(), "notify::embedded", G_CALLBACK(on_embedded), &m_handlers);
        }

        // GTK makes the icon whether or not a tray area exists; only an embedded one is seen.
        bool is_shown() const override { return gtk_status_icon_is_embedded(m_icon.get()); }

        // The body runs before any member is destroyed: the signals are disconnected while
        // m_handlers still lives, and the menu, whose items point into m_targets, is destroyed
        // before m_targets, the first member to be freed.
        ~GtkTray() override
        {
            g_signal_handlers_disconnect_by_data(m_icon.get(), &m_handlers);
            g_signal_handlers_disconnect_by_data(m_icon.get(), m_menu.get());
            gtk_status_icon_set_visible(m_icon.get(), FALSE);
            gtk_widget_destroy(m_menu.get());
        }

    private:
        // Primary maps to Left, secondary to Right and any other button number to Middle. Every
        // type but a release counts as Pressed, so a GDK_2BUTTON_PRESS gives a Pressed click with
        // double_click set. FALSE lets the event go on to GTK's own handling.
        static gboolean on_button(GtkStatusIcon*, GdkEventButton* event, gpointer data)
        {
            tray::IconClick click;
            click.button = event->button == GDK_BUTTON_PRIMARY ? tray::Button::Left
                : event->button == GDK_BUTTON_SECONDARY        ? tray::Button::Right
                                                               : tray::Button::Middle;
            click.state = event->type == GDK_BUTTON_RELEASE ? tray::ButtonState::Released : tray::ButtonState::Pressed;
            click.double_click = event->type == GDK_2BUTTON_PRESS;
            static_cast<tray::TrayHandlers*>(data)->icon(click);
            return FALSE;
        }

        static void on_embedded(GtkStatusIcon* icon, GParamSpec*, gpointer data)
        {
            static_cast<tray::TrayHandlers*>(data)->shown_changed(gtk_status_icon_is_embedded(icon));
        }

        static void on_popup(GtkStatusIcon* icon, guint button, guint time, gpointer menu)
        {
            gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, gtk_status_icon_position_menu, icon, button, time);
        }

        tray::TrayHandlers m_handlers;
        GObjectPtr<GtkStatusIcon> m_icon;
        GObjectPtr<GtkWidget> m_menu;
        std::vector<std::unique_ptr<MenuItemTarget>> m_targets;
    };

    void on_item_activated(GtkMenuItem*, gpointer data)
    {
        auto const* target = static_cast<MenuItemTarget const*>(data);
        target->handlers->menu(target->id);
    }

    // An entry with an empty id becomes a separator with no target; any other gets a labelled item
    // and a MenuItemTarget appended to targets, whose pointer is its activate data.
    GtkWidget* menu_item(tray::MenuEntry const& entry, std::vector<std::unique_ptr<MenuItemTarget>>& targets)
    {
        if (entry.id.empty())
            return gtk_separator_menu_item_new();
        GtkWidget* item = gtk_menu_item_new_with_label(entry.label.c_str());
        auto& target = targets.emplace_back(std::make_unique<MenuItemTarget>(MenuItemTarget { nullptr, entry.id }));
        g_signal_connect(item, "activate", G_CALLBACK(on_item_activated), target.get());
        return item;
    }

    // Only the list is freed, not its pixbufs; the first is returned without a reference of its
    // own, or null when no default icon is set.
    GdkPixbuf* default_icon()
    {
        GList* icons = gtk_window_get_default_icon_list();
        GdkPixbuf* first = icons ? GDK_PIXBUF(icons->data) : nullptr;
        g_list_free(icons);
        return first;
    }

}

Result<std::unique_ptr<tray::Tray>> create_gtk_tray(tray::TrayConfig const& config, tray::TrayHandlers handlers)
{
    GdkPixbuf* image = default_icon();
    if (!image)
        return Error("the application has no default window icon");
    std::vector<std::unique_ptr<MenuItemTarget>> targets;
    // Sinking the floating reference leaves the menu owned by the GObjectPtr, so the GtkTray's
    // destructor decides when it goes.
    auto menu = adopt(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
    for (auto const& entry : config.menu)
        gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), menu_item(entry, targets));
    gtk_widget_show_all(menu.get());

    auto icon = adopt(gtk_status_icon_new_from_pixbuf(image));
    if (!icon)
        return Error("the tray icon cannot be created");
    gtk_status_icon_set_name(icon.get(), config.id.c_str());
    gtk_status_icon_set_title(icon.get(), config.tooltip.c_str());
    gtk_status_icon_set_tooltip_text(icon.get(), config.tooltip.c_str());
    gtk_status_icon_set_visible(icon.get(), TRUE);
    return std::unique_ptr<tray::Tray>(
        std::make_unique<GtkTray>(std::move(handlers), std::move(icon), std::move(menu), std::move(targets)));
}

}
