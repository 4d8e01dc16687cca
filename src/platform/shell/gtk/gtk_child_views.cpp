/*
 * Lays child web views over a window's GTK overlay and supplies ChildViews' backend primitives on
 * WebKitGTK. open_view builds a heap View, connects its signals with the View or its address as
 * user data, and stores it in m_views, where each primitive finds it by label. The overlay's
 * get-child-position handler places the widget at its rounded bounds, so moving a view is only new
 * bounds plus a queued resize. On the widget's destroy, forget disconnects every handler pointing
 * into the View, unregisters its channels, erases it and tells the core through view_gone.
 */
#include "platform/shell/gtk/gtk_child_views.h"

#include "platform/shell/gtk/gtk_child_view.h"
#include "platform/shell/gtk/gtk_runtime_impl.h"
#include "platform/shell/gtk/js_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavrion::shell {

namespace {

    // Far beyond any screen; keeps the conversion to whole pixels defined.
    constexpr double pixel_limit = 1 << 24;

    int whole_pixels(double logical)
    {
        // Clamping first keeps lround's result within int: 1e30 becomes 16777216.
        return static_cast<int>(std::lround(std::clamp(logical, -pixel_limit, pixel_limit)));
    }

    // Logical pixels are GTK's own units: the rectangle is rounded here and nowhere else, edge by
    // edge, so that neighbouring rectangles still meet.
    GdkRectangle allocation_of(LogicalRect const& bounds)
    {
        int const left = whole_pixels(bounds.x);
        int const top = whole_pixels(bounds.y);
        // Example: x 0.4 and width 10.4 give left 0 and right lround(10.8) = 11, so width 11. A
        // neighbour at x 10.8 also starts at 11, and the two meet with no gap.
        return { left, top, whole_pixels(bounds.x + bounds.width) - left,
            whole_pixels(bounds.y + bounds.height) - top };
    }

    gboolean on_child_position(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer data)
    {
        auto const* child = static_cast<GtkChildViews::View const*>(data);
        // The overlay asks about each of its children; FALSE lets another view's handler answer
        // for its own widget.
        if (widget != GTK_WIDGET(child->view))
            return FALSE;
        *allocation = allocation_of(child->bounds);
        // TRUE ends the emission, so GTK uses this allocation.
        return TRUE;
    }

    void on_destroy(GtkWidget*, gpointer data)
    {
        auto* child = static_cast<GtkChildViews::View*>(data);
        // forget erases the View, so child must not be touched after this.
        child->owner->forget(*child);
    }

    // Handled, so that WebKit leaves the toplevel alone: the element fills the view, and what the
    // window does is the listeners' decision.
    gboolean report_fullscreen(GtkChildViews::View const& child, bool contains)
    {
        // Iterates over a copy, so a listener that adds another listener does not disturb the
        // loop.
        for (auto const& listener : std::vector(child.fullscreen_listeners))
            listener(contains);
        return TRUE;
    }

    gboolean on_enter_fullscreen(WebKitWebView*, gpointer data)
    {
        return report_fullscreen(*static_cast<GtkChildViews::View const*>(data), true);
    }

    gboolean on_leave_fullscreen(WebKitWebView*, gpointer data)
    {
        return report_fullscreen(*static_cast<GtkChildViews::View const*>(data), false);
    }

    void on_channel_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
    {
        auto const* link = static_cast<GtkChildViews::ChannelLink const*>(data);
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        PageMessage message;
        message.is_text = jsc_value_is_string(value);
        if (message.is_text) {
            // When the length cannot be read, one just over the limit is recorded, so the core
            // drops the message as too long.
            message.length = js_string_length(value).value_or(link->channel->max_bytes + 1);
            message.text = js_text_reader(value);
        }
        link->owner->deliver(*link, message);
    }

    void on_json_result(GObject* view, GAsyncResult* result, gpointer data)
    {
        // Takes back ownership of the completion made in evaluate_to_json, so it is freed on every
        // path.
        std::unique_ptr<JsonCompletion> done(static_cast<JsonCompletion*>(data));
        GError* error = nullptr;
        // The finish call returns a new reference to the value, which adopt owns from here.
        auto value = adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
        if (error) {
            g_error_free(error);
            (*done)(Error(child_view_failure::script_failed));
            return;
        }
        // A null value, or one with no JSON form, gives an empty text rather than a failure.
        char* json = value ? jsc_value_to_json(value.get(), 0) : nullptr;
        std::string text(json ? json : "");
        g_free(json);
        (*done)(std::move(text));
    }

    // Only the view's own script, for top-level documents from their start. No bridge script and no
    // message handler: the pages are not the application's own.
    GObjectPtr<WebKitUserContentManager> content_with_script(std::string const& source)
    {
        // A fresh manager for each view, so the channels registered on it later belong to that
        // view alone.
        auto content = adopt(webkit_user_content_manager_new());
        if (source.empty())
            return content;
        // INJECT_TOP_FRAME leaves frames without the script, as the config requires.
        WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content.get(), script);
        // The manager holds its own reference to the script, so ours is dropped here.
        webkit_user_script_unref(script);
        return content;
    }

}

GtkChildViews::GtkChildViews(GtkRuntime& runtime, files::Files& files)
    : ChildViews(runtime)
    , m_runtime(runtime)
    , m_contexts(files)
{
}

// The views go with their windows, before this.
GtkChildViews::~GtkChildViews() = default;

GtkChildViews::View& GtkChildViews::find(std::string_view label) const { return *m_views.find(label)->second; }

Result<void> GtkChildViews::open_view(ChildViewConfig const& config)
{
    // On the heap, so the address handed to every signal handler stays put while m_views changes.
    auto owned = std::make_unique<View>();
    View& child = *owned;
    child.owner = this;
    child.label = config.label;
    child.bounds = config.bounds;
    child.overlay = m_runtime.overlay_of(config.window_label);
    // Kept so that forget can disconnect handlers from the toplevel that carry this View as their
    // data.
    child.window = gtk_widget_get_toplevel(GTK_WIDGET(child.overlay));

    auto content = content_with_script(config.init_script);
    // The widget's floating reference is sunk by the overlay when it is added below; from then on
    // the overlay owns the view.
    child.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
        m_contexts.for_folder(config.data_folder), "user-content-manager", content.get(), nullptr));
    // Scripts reach the refusal of new windows (and their report) without a click first.
    webkit_settings_set_javascript_can_open_windows_automatically(webkit_web_view_get_settings(child.view), TRUE);
    g_signal_connect(child.view, "enter-fullscreen", G_CALLBACK(on_enter_fullscreen), &child);
    g_signal_connect(child.view, "leave-fullscreen", G_CALLBACK(on_leave_fullscreen), &child);
    // Connected before the page signals, so on each load event the committed address is already
    // updated when the core's hooks run.
    follow_committed_address(child.view, child.address);
    connect_page_signals(child);
    // Covers both destroy_view and a view destroyed along with its window: either way forget runs.
    g_signal_connect(child.view, "destroy", G_CALLBACK(on_destroy), &child);
    // The overlay outlives the view, so its handler is kept by id to be cut in forget.
    child.position_handler
        = g_signal_connect(child.overlay, "get-child-position", G_CALLBACK(on_child_position), &child);
    gtk_overlay_add_overlay(child.overlay, GTK_WIDGET(child.view));

    // Added last; emplace never replaces, and the core has already checked that the label is new.
    m_views.emplace(config.label, std::move(owned));
    return {};
}

void GtkChildViews::forget(View& child)
{
    g_signal_handler_disconnect(child.overlay, child.position_handler);
    g_signal_handlers_disconnect_by_data(child.window, &child);
    g_signal_handlers_disconnect_by_data(child.view, &child.address);
    // Every handler whose data points into the View is cut before the erase frees that memory.
    g_signal_handlers_disconnect_by_data(child.view, &child);
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(child.view);
    for (auto const& link : child.channels) {
        g_signal_handlers_disconnect_by_data(content, link.get());
        // Unregistering frees the channel name on the view's content manager and stops its
        // messages.
        webkit_user_content_manager_unregister_script_message_handler(content, link->channel->name.c_str());
    }
    // Copied because the erase destroys child, label included, and view_gone still needs it.
    std::string const label = child.label;
    m_views.erase(m_views.find(label));
    view_gone(label);
}

std::optional<std::string> GtkChildViews::committed_address(std::string_view label) const
{
    // Always a value; it is empty until the first page commits.
    return find(label).address.uri;
}

Result<void> GtkChildViews::load(std::string_view label, std::string const& url)
{
    // WebKit starts the load and returns at once; its progress arrives through the page signals.
    webkit_web_view_load_uri(find(label).view, url.c_str());
    return {};
}

Result<void> GtkChildViews::reload_page(std::string_view label)
{
    webkit_web_view_reload(find(label).view);
    return {};
}

// WebKit only queues the script here; what it does in the page is not waited for.
Result<void> GtkChildViews::hand_over_script(std::string_view label, std::string const& script)
{
    // With no callback, the script's result and any error are dropped.
    webkit_web_view_evaluate_javascript(find(label).view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
        nullptr, nullptr, nullptr, nullptr);
    return {};
}

Result<void> GtkChildViews::set_visible(std::string_view label, bool visible)
{
    gtk_widget_set_visible(GTK_WIDGET(find(label).view), visible);
    return {};
}

Result<void> GtkChildViews::place(std::string_view label, LogicalRect const& bounds)
{
    View& child = find(label);
    child.bounds = bounds;
    // The new bounds take effect only when the overlay lays out again and asks on_child_position.
    gtk_widget_queue_resize(GTK_WIDGET(child.overlay));
    return {};
}

Result<void> GtkChildViews::give_focus(std::string_view label)
{
    gtk_widget_grab_focus(GTK_WIDGET(find(label).view));
    return {};
}

Result<void> GtkChildViews::destroy_view(std::string_view label)
{
    // This fires on_destroy, whose forget erases the View and calls view_gone.
    gtk_widget_destroy(GTK_WIDGET(find(label).view));
    return {};
}

Result<void> GtkChildViews::add_fullscreen_listener(std::string_view label, FullscreenListener listener)
{
    // Listeners are never removed one by one; they go with the View.
    find(label).fullscreen_listeners.push_back(std::move(listener));
    return {};
}

// The channel is the view's own: its content manager belongs to it alone.
Result<void> GtkChildViews::add_channel(std::string_view label, std::shared_ptr<MessageChannel const> channel)
{
    View& child = find(label);
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(child.view);
    // The link carries its owner and label, so a message can reach the core without going through
    // the View.
    auto link = std::make_unique<ChannelLink>(ChannelLink { this, child.label, std::move(channel) });
    std::string const signal = "script-message-received::" + link->channel->name;
    // Connected before registering so no message can arrive unheard; registering fails when the
    // name is already registered, and then the handler is cut and the link freed.
    g_signal_connect(content, signal.c_str(), G_CALLBACK(on_channel_message), link.get());
    if (!webkit_user_content_manager_register_script_message_handler(content, link->channel->name.c_str())) {
        g_signal_handlers_disconnect_by_data(content, link.get());
        return Error(child_view_failure::channel_taken);
    }
    // The View owns the link; forget disconnects it by the link's address.
    child.channels.push_back(std::move(link));
    return {};
}

Result<void> GtkChildViews::evaluate_to_json(std::string_view label, std::string const& script, JsonCompletion done)
{
    webkit_web_view_evaluate_javascript(find(label).view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
        nullptr, nullptr, on_json_result, new JsonCompletion(std::move(done)));
    return {};
}

}
