// Window geometry in physical pixels: GTK counts in its own units, physical ones divided by the
// window's (whole-number) scale factor.

#include "platform/shell/gtk/gtk_runtime_impl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavrion::shell {

namespace {

    int scale_of(GtkWidget* widget) { return std::max(1, gtk_widget_get_scale_factor(widget)); }

    std::int32_t to_physical(int units, int scale)
    {
        auto const physical = static_cast<std::int64_t>(units) * scale;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            physical, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    std::uint32_t to_physical_length(int units, int scale)
    {
        return static_cast<std::uint32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(units) * scale));
    }

    int to_units(std::int64_t physical, int scale)
    {
        return static_cast<int>(std::floor(static_cast<double>(physical) / scale));
    }

}

// A shown window is asked of the X server (through the window manager's frame, if any); a hidden one
// answers what GTK will ask for when it is shown.
WindowGeometry GtkRuntime::read_geometry(std::string_view label)
{
    NativeWindow& native = find(label);
    auto* window = GTK_WINDOW(native.window);
    int const scale = scale_of(native.window);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    gtk_window_get_position(window, &x, &y);
    gtk_window_get_size(window, &width, &height);
    int border_width = 0;
    int border_height = 0;
    if (gtk_widget_get_mapped(native.window)) {
        // Asked of the server: GTK's own idea of the position lags behind a drag by the window manager.
        GdkRectangle frame {};
        gdk_window_get_frame_extents(gtk_widget_get_window(native.window), &frame);
        x = frame.x;
        y = frame.y;
        if (!native.pending_size) {
            native.border_width = frame.width - width;
            native.border_height = frame.height - height;
        }
        border_width = native.border_width;
        border_height = native.border_height;
    }

    WindowGeometry geometry;
    geometry.scale = scale;
    geometry.outer.origin
        = native.pending_position.value_or(ScreenPoint { to_physical(x, scale), to_physical(y, scale) });
    geometry.inner = native.pending_size.value_or(
        ScreenSize { to_physical_length(width, scale), to_physical_length(height, scale) });
    geometry.outer.size = { geometry.inner.width + to_physical_length(border_width, scale),
        geometry.inner.height + to_physical_length(border_height, scale) };
    return geometry;
}

void GtkRuntime::move_outer(std::string_view label, ScreenPoint position)
{
    NativeWindow& native = find(label);
    int const scale = scale_of(native.window);
    int const x = to_units(position.x, scale);
    int const y = to_units(position.y, scale);
    gtk_window_move(GTK_WINDOW(native.window), x, y);
    if (gtk_widget_get_mapped(native.window)) {
        // GTK skips a move to where it last asked the window to be, which is not where a drag left
        // it: the request goes to the server as well.
        gdk_window_move(gtk_widget_get_window(native.window), x, y);
        native.pending_position = ScreenPoint { to_physical(x, scale), to_physical(y, scale) };
    }
}

void GtkRuntime::resize_inner(std::string_view label, ScreenSize size)
{
    NativeWindow& native = find(label);
    int const scale = scale_of(native.window);
    int const width = std::max(1, to_units(size.width, scale));
    int const height = std::max(1, to_units(size.height, scale));
    fit_fixed_size(native, width, height);
    gtk_window_resize(GTK_WINDOW(native.window), width, height);
    if (gtk_widget_get_mapped(native.window))
        native.pending_size = ScreenSize { to_physical_length(width, scale), to_physical_length(height, scale) };
}

// A window the user may not resize keeps exactly its size: GTK 3 would shrink a non-resizable window
// to what its web view asks for, so the size is held by equal minimum and maximum hints instead.
void fit_fixed_size(NativeWindow& native, int width, int height)
{
    if (native.config.resizable)
        return;
    GdkGeometry hints {};
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    gtk_window_set_geometry_hints(
        GTK_WINDOW(native.window), nullptr, &hints, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

// Once the screen shows what was asked for, reads go back to the screen.
void settle_pending_geometry(NativeWindow& native)
{
    if (!native.pending_position && !native.pending_size)
        return;
    int const scale = scale_of(native.window);
    if (native.pending_position) {
        GdkRectangle frame {};
        gdk_window_get_frame_extents(gtk_widget_get_window(native.window), &frame);
        if (*native.pending_position == ScreenPoint { to_physical(frame.x, scale), to_physical(frame.y, scale) })
            native.pending_position.reset();
    }
    if (native.pending_size) {
        GdkWindow* window = gtk_widget_get_window(native.window);
        ScreenSize const shown { to_physical_length(gdk_window_get_width(window), scale),
            to_physical_length(gdk_window_get_height(window), scale) };
        if (*native.pending_size == shown)
            native.pending_size.reset();
    }
}

// A hidden window, or one the user drags, is placed by GTK or the user from here on.
void forget_pending_geometry(NativeWindow& native)
{
    native.pending_position.reset();
    native.pending_size.reset();
}

}
