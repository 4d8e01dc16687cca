// Where a move or resize drag that a page asks for begins. The page asks once its button has gone
// down and perhaps moved, and the request reaches the window here later still, by as much as a busy
// machine delays it: the pointer may have travelled on meanwhile. The window manager moves the
// window by the pointer's way from the point it is given, so that point is where the button went
// down: the window then keeps the place under the pointer where it was taken, and catches up with
// the pointer at its next move instead of lagging behind it for the whole drag.

#include "platform/shell/gtk/gtk_runtime_impl.h"

namespace kavrion::shell {

namespace {

    gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY)
            static_cast<NativeWindow*>(data)->primary_press
                = GdkPoint { static_cast<gint>(event->x_root), static_cast<gint>(event->y_root) };
        return FALSE;
    }

    gboolean on_button_release(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        if (event->button == GDK_BUTTON_PRIMARY)
            static_cast<NativeWindow*>(data)->primary_press.reset();
        return FALSE;
    }

    struct PointerState {
        GdkPoint position { 0, 0 };
        bool primary_held = false;
    };

    PointerState pointer_state(GtkWidget* widget)
    {
        GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(widget));
        GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
        GdkWindow* window = gtk_widget_get_window(widget);
        PointerState state;
        if (!pointer || !window)
            return state;
        gdk_device_get_position(pointer, nullptr, &state.position.x, &state.position.y);
        GdkModifierType mask {};
        gdk_device_get_state(pointer, window, nullptr, &mask);
        state.primary_held = (mask & GDK_BUTTON1_MASK) != 0;
        return state;
    }

}

void GtkRuntime::follow_presses(NativeWindow& native)
{
    g_signal_connect(native.view, "button-press-event", G_CALLBACK(on_button_press), &native);
    g_signal_connect(native.view, "button-release-event", G_CALLBACK(on_button_release), &native);
}

// Without the primary button held since a press on the page (a drag asked for by other means), the
// drag begins where the pointer is. The press serves every request made while the button is held: the
// release of a drag goes to the window manager, not to the page.
GdkPoint GtkRuntime::drag_origin(NativeWindow const& native)
{
    PointerState const pointer = pointer_state(native.window);
    return pointer.primary_held && native.primary_press ? *native.primary_press : pointer.position;
}

}
