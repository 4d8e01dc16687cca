// Window styles on X11: the focus hints, the taskbar and pager hints and keep-above; and which of
// the application's windows holds the keyboard focus.

#include "platform/shell/gtk/gtk_runtime_impl.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <optional>

namespace kavrion::shell {

namespace {

    // An input hint of false: the window manager never gives the window the focus. None when the
    // window has no input hint yet: GDK writes the hints as the window is first shown.
    std::optional<bool> refuses_input(GdkWindow* window)
    {
        XWMHints* hints = XGetWMHints(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window));
        std::optional<bool> refuses;
        if (hints && (hints->flags & InputHint))
            refuses = !hints->input;
        if (hints)
            XFree(hints);
        return refuses;
    }

    // The window manager's active window, for when no window holds the X input focus.
    Window active_window(Display* display, Window root)
    {
        Atom const property = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
        if (property == None)
            return None;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window active = None;
        if (XGetWindowProperty(display, root, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && data && type == XA_WINDOW && format == 32 && count == 1)
            active = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return active;
    }

    // The child of the root window that holds window: its frame under a window manager.
    Window top_level(Display* display, Window root, Window window)
    {
        while (window != None && window != root) {
            Window window_root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, window, &window_root, &parent, &children, &count))
                return None;
            if (children)
                XFree(children);
            if (parent == root)
                return window;
            window = parent;
        }
        return None;
    }

}

void apply_window_style(NativeWindow& native, WindowStyle const& style)
{
    auto* window = GTK_WINDOW(native.window);
    gtk_window_set_accept_focus(window, !style.no_activate);
    gtk_window_set_focus_on_map(window, !style.no_activate);
    gtk_window_set_skip_taskbar_hint(window, style.tool_window);
    gtk_window_set_skip_pager_hint(window, style.tool_window);
    gtk_window_set_keep_above(window, style.topmost);
    native.topmost = style.topmost;
}

// Before the window is realised: an RGBA visual, no background of its own, a clear web view. How
// see-through it looks is up to the compositor.
void make_transparent(NativeWindow& native)
{
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(native.window)))
        gtk_widget_set_visual(native.window, visual);
    gtk_widget_set_app_paintable(native.window, TRUE);
    GdkRGBA const clear { 0, 0, 0, 0 };
    webkit_web_view_set_background_color(native.view, &clear);
}

void GtkRuntime::apply_style(std::string_view label, WindowStyle const& style)
{
    apply_window_style(find(label), style);
}

// The input hint is read back from the X server (from GTK before the window was first shown) and the
// taskbar hint from GTK; GTK 3 has no way to read keep-above back, so that one is what was last
// applied. Nothing here forces a window into the taskbar.
WindowStyleFlags GtkRuntime::read_style_flags(std::string_view label)
{
    NativeWindow const& native = find(label);
    auto* window = GTK_WINDOW(native.window);
    GdkWindow* gdk_window = gtk_widget_get_window(native.window);
    WindowStyleFlags flags;
    std::optional<bool> refuses;
    if (gdk_window && GDK_IS_X11_WINDOW(gdk_window))
        refuses = refuses_input(gdk_window);
    flags.no_activate = refuses.value_or(!gtk_window_get_accept_focus(window));
    flags.tool_window = gtk_window_get_skip_taskbar_hint(window);
    flags.topmost = native.topmost;
    return flags;
}

// The X input focus, judged by top-level window (the focus may sit on a child, the window on a
// frame); when no window holds it, the window manager's active window.
std::optional<std::string> GtkRuntime::focused_window()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return std::nullopt;
    Display* x_display = GDK_DISPLAY_XDISPLAY(display);
    Window const root = DefaultRootWindow(x_display);
    std::optional<std::string> found;
    gdk_x11_display_error_trap_push(display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x_display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == root)
        focus = active_window(x_display, root);
    Window const focused = top_level(x_display, root, focus);
    for (auto const& [label, native] : m_windows) {
        GdkWindow* gdk_window = gtk_widget_get_window(native->window);
        if (focused != None && gdk_window && GDK_IS_X11_WINDOW(gdk_window)
            && top_level(x_display, root, GDK_WINDOW_XID(gdk_window)) == focused) {
            found = label;
            break;
        }
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    return found;
}

}
