// What a window that follows its placement is told: the end of a move drag it started (the primary
// button is polled, as the window manager, or GDK without one, holds the pointer meanwhile) and
// changes of the displays.

#include "platform/shell/gtk/gtk_runtime_impl.h"

#include <array>

namespace kavrion::shell {

namespace {

    constexpr guint button_poll_milliseconds = 25;

    // The state is read against the root window rather than the widget, so the button is seen
    // wherever the pointer is while the window manager holds the drag.
    bool primary_button_down(GtkWidget* widget)
    {
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(widget)));
        if (!pointer)
            return false;
        GdkModifierType mask {};
        gdk_window_get_device_position(
            gdk_screen_get_root_window(gtk_widget_get_screen(widget)), pointer, nullptr, nullptr, &mask);
        return mask & GDK_BUTTON1_MASK;
    }

    gboolean poll_button(gpointer data)
    {
        auto* native = static_cast<NativeWindow*>(data);
        // While the button is held the 25 ms timer keeps running; the first poll that finds it up
        // reports MoveDragEnded once and stops.
        if (primary_button_down(native->window))
            return G_SOURCE_CONTINUE;
        // Zeroed before reporting, so that watch_move_drag can start a fresh timer even from
        // within report.
        native->drag_watch = 0;
        WindowEvent event { native->config.label, WindowEvent::Kind::MoveDragEnded };
        native->runtime->report(event);
        return G_SOURCE_REMOVE;
    }

    void on_displays_changed(GdkScreen*, gpointer runtime) { static_cast<GtkRuntime*>(runtime)->displays_changed(); }

}

Result<void> GtkRuntime::watch_placement(std::string_view label)
{
    NativeWindow& native = find(label);
    // The screen's signals are connected once per runtime, on the first window that asks; later
    // windows only set their flag.
    if (!m_screen) {
        GdkScreen* screen = gtk_widget_get_screen(native.window);
        for (char const* signal : std::array { "monitors-changed", "size-changed" }) {
            gulong const handler = g_signal_connect(screen, signal, G_CALLBACK(on_displays_changed), this);
            if (handler == 0)
                return Error(std::string("the screen's ") + signal + " signal cannot be followed");
        }
        m_screen = screen;
    }
    native.follows_placement = true;
    return {};
}

void GtkRuntime::watch_move_drag(NativeWindow& native)
{
    // Only windows that follow their placement are watched, and at most one timer runs for each
    // window at a time.
    if (!native.follows_placement || native.drag_watch != 0)
        return;
    native.drag_watch = g_timeout_add(button_poll_milliseconds, poll_button, &native);
}

void GtkRuntime::displays_changed()
{
    // Labels are copied first because reporting may close windows and change m_windows, so each
    // one is checked again before its event goes out.
    std::vector<std::string> following;
    for (auto const& [label, native] : m_windows) {
        if (native->follows_placement)
            following.push_back(label);
    }
    for (auto const& label : following) {
        if (!m_windows.contains(label))
            continue;
        WindowEvent event { label, WindowEvent::Kind::DisplaysChanged };
        report(event);
    }
}

}
