#include "platform/shell/gtk/gtk_runtime_impl.h"

#include "platform/shell/bridge.h"

namespace kavrion::shell {

namespace {

    GdkWindowEdge edge_of(ResizeDirection direction)
    {
        switch (direction) {
        case ResizeDirection::North:
            return GDK_WINDOW_EDGE_NORTH;
        case ResizeDirection::South:
            return GDK_WINDOW_EDGE_SOUTH;
        case ResizeDirection::East:
            return GDK_WINDOW_EDGE_EAST;
        case ResizeDirection::West:
            return GDK_WINDOW_EDGE_WEST;
        case ResizeDirection::NorthEast:
            return GDK_WINDOW_EDGE_NORTH_EAST;
        case ResizeDirection::NorthWest:
            return GDK_WINDOW_EDGE_NORTH_WEST;
        case ResizeDirection::SouthEast:
            return GDK_WINDOW_EDGE_SOUTH_EAST;
        case ResizeDirection::SouthWest:
            return GDK_WINDOW_EDGE_SOUTH_WEST;
        }
        return GDK_WINDOW_EDGE_SOUTH_EAST;
    }

    // Mapped without the focus (the window manager is told the user did not ask for it), kept
    // and raised above the other windows.
    void show_without_activation(NativeWindow& native)
    {
        auto* window = GTK_WINDOW(native.window);
        bool const focus_on_map = gtk_window_get_focus_on_map(window);
        gtk_window_set_focus_on_map(window, FALSE);
        gtk_window_set_keep_above(window, TRUE);
        native.topmost = true;
        gtk_widget_show(native.window);
        gdk_window_raise(gtk_widget_get_window(native.window));
        gtk_window_set_focus_on_map(window, focus_on_map);
    }

    GObjectPtr<GdkPixbuf> icon_from_rgba(std::vector<std::uint8_t> const& rgba)
    {
        int side = 1;
        while (static_cast<std::size_t>(side) * side * 4 < rgba.size())
            ++side;
        if (rgba.empty() || static_cast<std::size_t>(side) * side * 4 != rgba.size())
            return nullptr;
        auto bytes = copy_bytes(rgba.data(), rgba.size());
        return adopt(gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, side, side, side * 4));
    }

}

Result<void> open_gtk_display()
{
    if (!gtk_init_check(nullptr, nullptr))
        return Error("cannot open a display");
    gdk_display_sync(gdk_display_get_default());
    return {};
}

Result<std::unique_ptr<Runtime>> make_gtk_runtime(GtkRuntimeConfig config)
{
    if (!config.files)
        return Error("the runtime was given no files facility");
    if (!gtk_init_check(nullptr, nullptr))
        return Error("cannot open a display");
    return std::unique_ptr<Runtime>(std::make_unique<GtkRuntime>(std::move(config)));
}

GtkRuntime::GtkRuntime(GtkRuntimeConfig config)
    : m_config(std::move(config))
    , m_main_thread(std::this_thread::get_id())
    , m_contexts(*this, m_config.serve, *m_config.files)
    , m_icon(icon_from_rgba(m_config.window_icon_rgba))
{
    if (m_icon)
        gtk_window_set_default_icon(m_icon.get());
    attach_child_views(m_child_views);
}

// What a window's record is reached from: the engine may still signal a view or its content manager
// while the window goes, and no signal may reach a record that has gone.
void GtkRuntime::let_go_of(NativeWindow& window)
{
    if (window.drag_watch != 0)
        g_source_remove(window.drag_watch);
    window.drag_watch = 0;
    g_signal_handlers_disconnect_by_data(window.window, &window);
    g_signal_handlers_disconnect_by_data(window.view, &window);
    g_signal_handlers_disconnect_by_data(window.view, &window.address);
    g_signal_handlers_disconnect_by_data(window.content.get(), &window);
}

GtkRuntime::~GtkRuntime()
{
    // Nothing may wake us any more: the asset workers still post while the contexts wind down.
    close_main_queue();
    g_idle_remove_by_data(this);
    if (m_screen)
        g_signal_handlers_disconnect_by_data(m_screen, this);
    for (auto& [menu, widget] : m_menus)
        gtk_widget_destroy(widget.get());
    destroy_windows();
    // Without a loop turn the destroyed windows would stay on the screen until the process ends.
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_flush(display);
}

// The windows' records go with them.
void GtkRuntime::destroy_windows()
{
    for (auto& [label, window] : m_windows) {
        let_go_of(*window);
        gtk_widget_destroy(window->window);
    }
    m_windows.clear();
}

// At the priority of the engine's own messages: the answers to the pages' asset requests and calls
// come this way, and at idle priority every frame and message of the loading pages went first.
void GtkRuntime::wake() { g_idle_add_full(G_PRIORITY_DEFAULT, &GtkRuntime::on_wake, this, nullptr); }

gboolean GtkRuntime::on_wake(gpointer self)
{
    if (!static_cast<GtkRuntime*>(self)->drain_main_queue())
        gtk_main_quit();
    return G_SOURCE_REMOVE;
}

NativeWindow& GtkRuntime::find(std::string_view label) const { return *m_windows.find(label)->second; }

void GtkRuntime::carry_out(std::string_view label, WindowRequest request)
{
    NativeWindow& native = find(label);
    auto* window = GTK_WINDOW(native.window);
    switch (request) {
    case WindowRequest::Show:
        gtk_widget_show(native.window);
        break;
    case WindowRequest::Hide:
        gtk_widget_hide(native.window);
        forget_pending_geometry(native);
        break;
    case WindowRequest::Focus:
        gtk_window_present(window);
        break;
    case WindowRequest::Minimize:
        gtk_window_iconify(window);
        break;
    case WindowRequest::Unminimize:
        gtk_window_deiconify(window);
        break;
    case WindowRequest::Maximize:
        gtk_window_maximize(window);
        break;
    case WindowRequest::Unmaximize:
        gtk_window_unmaximize(window);
        break;
    case WindowRequest::EnterFullscreen:
        gtk_window_fullscreen(window);
        break;
    case WindowRequest::LeaveFullscreen:
        gtk_window_unfullscreen(window);
        break;
    case WindowRequest::Close:
        gtk_window_close(window);
        break;
    case WindowRequest::StartMoveDrag: {
        GdkPoint const from = drag_origin(native);
        gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, from.x, from.y, GDK_CURRENT_TIME);
        forget_pending_geometry(native);
        watch_move_drag(native);
        break;
    }
    case WindowRequest::ShowWithoutActivation:
        show_without_activation(native);
        break;
    case WindowRequest::FocusPage:
        gtk_window_present(window);
        gtk_widget_grab_focus(GTK_WIDGET(native.view));
        break;
    }
}

// The destroy signal reports the window's end (destroyed()).
void GtkRuntime::tear_down(std::string_view label) { gtk_widget_destroy(find(label).window); }

void GtkRuntime::begin_resize_drag(std::string_view label, ResizeDirection direction)
{
    NativeWindow& native = find(label);
    GdkPoint const from = drag_origin(native);
    gtk_window_begin_resize_drag(
        GTK_WINDOW(native.window), edge_of(direction), GDK_BUTTON_PRIMARY, from.x, from.y, GDK_CURRENT_TIME);
}

bool GtkRuntime::answer(std::string_view label, WindowQuery query)
{
    NativeWindow& native = find(label);
    switch (query) {
    case WindowQuery::IsMaximized:
        return gtk_window_is_maximized(GTK_WINDOW(native.window));
    case WindowQuery::IsMinimized:
        return native.iconified;
    case WindowQuery::IsFullscreen:
        return native.fullscreen;
    case WindowQuery::IsVisible:
        return gtk_widget_get_visible(native.window);
    case WindowQuery::HasFocus:
        return gtk_window_is_active(GTK_WINDOW(native.window));
    }
    return false;
}

// GDK takes in the events that arrived meanwhile; the loop hands them to the windows before it next
// runs posted work, which waits at idle priority.
void GtkRuntime::round_trip()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_sync(display);
}

std::optional<std::string> GtkRuntime::committed_address(std::string_view label) const
{
    NativeWindow const& window = find(label);
    if (window.address.uri.empty())
        return std::nullopt;
    return window.address.uri;
}

void GtkRuntime::deliver_event(std::string_view label, std::string_view event, std::string_view payload_json)
{
    std::string const name(event);
    std::string const payload(payload_json);
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "event", "s", name.c_str());
    g_variant_dict_insert(&arguments, "payload", "s", payload.c_str());
    std::string const body(bridge::emit_function_body);
    webkit_web_view_call_async_javascript_function(find(label).view, body.c_str(), static_cast<gssize>(body.size()),
        g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, nullptr, nullptr);
}

void GtkRuntime::destroyed(NativeWindow& window)
{
    let_go_of(window);
    auto owned = m_windows.extract(window.config.label);
    window_destroyed(window.config.label);
}

}
