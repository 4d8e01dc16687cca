#include "platform/shell/gtk/gtk_shell.h"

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

    // The drag starts where the pointer is now: the page's button press arrives here asynchronously.
    void pointer_position(GtkWidget* widget, int& x, int& y)
    {
        GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(widget));
        GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
        x = y = 0;
        if (pointer)
            gdk_device_get_position(pointer, nullptr, &x, &y);
    }

    Error no_window(std::string_view label) { return Error("window " + std::string(label) + " not found"); }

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

Result<std::unique_ptr<Runtime>> make_gtk_runtime(GtkRuntimeConfig config)
{
    if (!gtk_init_check(nullptr, nullptr))
        return Error("cannot open a display");
    return std::unique_ptr<Runtime>(std::make_unique<GtkShell>(std::move(config)));
}

GtkShell::GtkShell(GtkRuntimeConfig config)
    : m_config(std::move(config))
    , m_main_thread(std::this_thread::get_id())
    , m_contexts(*this, m_config.serve)
    , m_icon(icon_from_rgba(m_config.window_icon_rgba))
{
    if (m_icon)
        gtk_window_set_default_icon(m_icon.get());
}

GtkShell::~GtkShell()
{
    // A drain still scheduled must not run after us.
    g_idle_remove_by_data(this);
    for (auto& [label, window] : m_windows) {
        g_signal_handlers_disconnect_by_data(window->window, window.get());
        gtk_widget_destroy(window->window);
    }
}

bool GtkShell::post(std::function<void()> work)
{
    std::lock_guard lock(m_queue_mutex);
    if (m_finished)
        return false;
    m_queue.push_back(std::move(work));
    if (!m_drain_scheduled) {
        m_drain_scheduled = true;
        g_idle_add(&GtkShell::drain, this);
    }
    return true;
}

gboolean GtkShell::drain(gpointer self)
{
    auto* shell = static_cast<GtkShell*>(self);
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(shell->m_queue_mutex);
        batch.swap(shell->m_queue);
        shell->m_drain_scheduled = false;
    }
    for (auto& work : batch)
        work();
    return G_SOURCE_REMOVE;
}

void GtkShell::request_exit(int code)
{
    m_exit_code.store(code);
    post([] { gtk_main_quit(); });
}

int GtkShell::run()
{
    gtk_main();
    std::deque<std::function<void()>> abandoned;
    {
        std::lock_guard lock(m_queue_mutex);
        m_finished = true;
        abandoned.swap(m_queue);
    }
    abandoned.clear(); // answers waiting on this work learn that it will never run
    return m_exit_code.load();
}

NativeWindow* GtkShell::find(std::string_view label) const
{
    auto found = m_windows.find(label);
    return found == m_windows.end() ? nullptr : found->second.get();
}

Result<void> GtkShell::apply(std::string_view label, WindowRequest request)
{
    NativeWindow* native = find(label);
    if (!native)
        return no_window(label);
    auto* window = GTK_WINDOW(native->window);
    switch (request) {
    case WindowRequest::Show:
        gtk_widget_show(native->window);
        break;
    case WindowRequest::Hide:
        gtk_widget_hide(native->window);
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
    case WindowRequest::Close:
        gtk_window_close(window);
        break;
    case WindowRequest::StartMoveDrag: {
        int x = 0;
        int y = 0;
        pointer_position(native->window, x, y);
        gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
        break;
    }
    }
    return {};
}

Result<void> GtkShell::start_resize_drag(std::string_view label, ResizeDirection direction)
{
    NativeWindow* native = find(label);
    if (!native)
        return no_window(label);
    int x = 0;
    int y = 0;
    pointer_position(native->window, x, y);
    gtk_window_begin_resize_drag(
        GTK_WINDOW(native->window), edge_of(direction), GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
    return {};
}

Result<bool> GtkShell::query(std::string_view label, WindowQuery query)
{
    NativeWindow* native = find(label);
    if (!native)
        return no_window(label);
    switch (query) {
    case WindowQuery::IsMaximized:
        return static_cast<bool>(gtk_window_is_maximized(GTK_WINDOW(native->window)));
    case WindowQuery::IsMinimized:
        return native->iconified;
    case WindowQuery::IsVisible:
        return static_cast<bool>(gtk_widget_get_visible(native->window));
    }
    return false;
}

std::optional<std::string> GtkShell::page_url(std::string_view webview_label) const
{
    NativeWindow* native = find(webview_label);
    char const* uri = native ? webkit_web_view_get_uri(native->view) : nullptr;
    if (!uri || !*uri)
        return std::nullopt;
    return std::string(uri);
}

void GtkShell::emit(std::string_view window_label, std::string_view event, std::string_view payload_json)
{
    NativeWindow* native = find(window_label);
    char const* uri = native ? webkit_web_view_get_uri(native->view) : nullptr;
    if (!uri || !g_str_has_prefix(uri, std::string(app_origin).c_str()))
        return; // events are for the application's own pages only
    std::string const name(event);
    std::string const payload(payload_json);
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "event", "s", name.c_str());
    g_variant_dict_insert(&arguments, "payload", "s", payload.c_str());
    std::string const body(bridge::emit_function_body);
    webkit_web_view_call_async_javascript_function(native->view, body.c_str(), static_cast<gssize>(body.size()),
        g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, nullptr, nullptr);
}

void GtkShell::window_event(WindowEvent& event)
{
    if (m_events.window_event)
        m_events.window_event(event);
}

void GtkShell::window_destroyed(NativeWindow& window)
{
    WindowEvent event { window.config.label, WindowEvent::Kind::Destroyed };
    auto owned = m_windows.extract(window.config.label);
    window_event(event);
    // Like any desktop application: when its last window is gone, it ends.
    if (m_windows.empty())
        request_exit(0);
}

}
