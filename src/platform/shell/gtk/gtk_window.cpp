/*
 * Builds each top-level window: a GTK window holding an overlay with a WebKit view, a content
 * manager that injects the bridge script into the application's own pages and routes their
 * messages, and handlers that report moves, resizes, minimising, focus and scale changes to the
 * runtime. open_window makes a heap NativeWindow, builds its content manager before the view that
 * takes it, sets size, style and background, connects the signals, stores the window in m_windows
 * and loads the address. Every handler gets the NativeWindow's address as data. Navigation is
 * filtered by the window's allow_navigation rule and new windows are refused.
 */
#include "platform/shell/gtk/gtk_runtime_impl.h"

#include "common/app_origin.h"
#include "common/startup_trace.h"
#include "platform/shell/bridge.h"
#include "platform/shell/gtk/js_text.h"

#include <fmt/format.h>

namespace kavrion::shell {

namespace {

    // Example: colour (18, 52, 86) gives the rule "window { background-color: #123456; }" and a
    // view background of about (0.071, 0.204, 0.337, 1), so window and view show the same colour.
    void apply_background(GtkWidget* window, WebKitWebView* view, Rgb colour)
    {
        auto css = adopt(gtk_css_provider_new());
        std::string const rule
            = fmt::format("window {{ background-color: #{:02x}{:02x}{:02x}; }}", colour.red, colour.green, colour.blue);
        gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(css.get()),
            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        GdkRGBA const rgba { colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1.0 };
        webkit_web_view_set_background_color(view, &rgba);
    }

    gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        return window->runtime->may_close(*window) ? FALSE : TRUE; // FALSE lets GTK destroy the window
    }

    void on_destroy(GtkWidget*, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        window->runtime->destroyed(*window);
    }

    // Positions and sizes arrive in GTK units and are reported in physical pixels: at scale 2 a
    // move to (100, 40) reports (200, 80). Each is reported only when it differs from the stored
    // values, which on_window_state reuses on restore; settle_pending_geometry runs on every
    // configure event, changed or not, so pending geometry clears as soon as the screen shows it.
    gboolean on_configure(GtkWidget* widget, GdkEventConfigure* configure, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        int const scale = gtk_widget_get_scale_factor(widget);
        if (configure->x != window->x || configure->y != window->y) {
            window->x = configure->x;
            window->y = configure->y;
            WindowEvent event { window->config.label, WindowEvent::Kind::Moved, configure->x * scale,
                configure->y * scale };
            window->runtime->report(event);
        }
        settle_pending_geometry(*window);
        if (configure->width != window->width || configure->height != window->height) {
            window->width = configure->width;
            window->height = configure->height;
            WindowEvent event { window->config.label, WindowEvent::Kind::Resized };
            event.width = static_cast<unsigned>(configure->width * scale);
            event.height = static_cast<unsigned>(configure->height * scale);
            window->runtime->report(event);
        }
        return FALSE;
    }

    // A minimised window reports a size of zero, as the program expects of its windows. The fullscreen
    // state is kept for the window's queries.
    gboolean on_window_state(GtkWidget* widget, GdkEventWindowState* state, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        if (state->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
            window->fullscreen = state->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
        if (!(state->changed_mask & GDK_WINDOW_STATE_ICONIFIED))
            return FALSE;
        // Only an iconify change reports: minimising sends the event with its width and height as
        // constructed, restoring sends the last configured size times the scale.
        window->iconified = state->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
        WindowEvent event { window->config.label, WindowEvent::Kind::Resized };
        if (!window->iconified) {
            int const scale = gtk_widget_get_scale_factor(widget);
            event.width = static_cast<unsigned>(window->width * scale);
            event.height = static_cast<unsigned>(window->height * scale);
        }
        window->runtime->report(event);
        return FALSE;
    }

    gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        WindowEvent event { window->config.label, WindowEvent::Kind::Focused };
        window->runtime->report(event);
        return FALSE;
    }

    gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        WindowEvent event { window->config.label, WindowEvent::Kind::Unfocused };
        window->runtime->report(event);
        return FALSE;
    }

    void on_scale(GObject* widget, GParamSpec*, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        WindowEvent event { window->config.label, WindowEvent::Kind::ScaleChanged };
        event.scale = gtk_widget_get_scale_factor(GTK_WIDGET(widget));
        window->runtime->report(event);
    }

    // TRUE means the decision was made here, FALSE leaves it to WebKit. New-window actions are
    // always ignored and kinds other than navigation pass; a navigation is ignored only when
    // allow_navigation is set and rejects its URI, a null URI being tested as the empty string.
    gboolean on_decide_policy(
        WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
            return FALSE;
        auto* action
            = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        char const* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        auto const& rule = window->config.allow_navigation;
        if (rule && !rule(uri ? uri : "")) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }

    // Every request for a new window (a script's window.open, a link's target) opens nothing.
    GtkWidget* refuse_new_window(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    // Compares only the string's first characters: the rest of a message is not copied for it.
    bool begins_with(JSCValue* text, std::string const& prefix)
    {
        // slice is given the prefix's size as its end; a result that is not a string counts as no
        // match.
        auto head = adopt(jsc_value_object_invoke_method(
            text, "slice", G_TYPE_UINT, 0u, G_TYPE_UINT, static_cast<guint>(prefix.size()), G_TYPE_NONE));
        return jsc_value_is_string(head.get()) && js_string_text(head.get()) == prefix;
    }

    // What the runtime needs of a page's message. The engine holds the value only while the
    // message's signal runs: every value made from it here is let go before the signal returns, and
    // the text is read then or never.
    PageMessage read_message(JSCValue* value, std::string const& frame_key)
    {
        PageMessage message;
        message.is_text = jsc_value_is_string(value);
        message.from_main_frame = message.is_text && begins_with(value, frame_key);
        if (message.is_text) {
            // A length that cannot be read is taken as one more than bridge::max_message_bytes,
            // past that limit.
            message.length = js_string_length(value).value_or(bridge::max_message_bytes + 1);
            // The reader starts at offset frame_key.size(), where a main-frame message's key ends.
            message.text = js_text_reader(value, frame_key.size());
        }
        return message;
    }

    // TRUE claims the message for this handler; page_message holds the reply and answers it later.
    gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data)
    {
        auto* window = static_cast<NativeWindow*>(data);
        window->runtime->page_message(*window, value, reply);
        return TRUE;
    }

}

namespace {

    void trace_load(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto const& label = static_cast<NativeWindow*>(data)->config.label;
        if (event == WEBKIT_LOAD_COMMITTED)
            startup_trace::mark(startup_trace::Phase::LoadCommitted, label);
        else if (event == WEBKIT_LOAD_FINISHED)
            startup_trace::mark(startup_trace::Phase::LoadFinished, label);
    }

    gboolean trace_map(GtkWidget*, GdkEvent*, gpointer data)
    {
        startup_trace::mark(startup_trace::Phase::Shown, static_cast<NativeWindow*>(data)->config.label);
        return FALSE;
    }

    // Used only when startup_trace is enabled: marks each load commit and finish, and each map,
    // under the window's label.
    void trace_start_up(NativeWindow& window)
    {
        g_signal_connect(window.view, "load-changed", G_CALLBACK(trace_load), &window);
        g_signal_connect(window.window, "map-event", G_CALLBACK(trace_map), &window);
    }

}

GObjectPtr<WebKitUserContentManager> GtkRuntime::make_content_manager(NativeWindow& window)
{
    auto content = adopt(webkit_user_content_manager_new());
    // Top frame, document start, and only the application's own pages: pages of other origins
    // never see the bridge.
    std::string const pattern = std::string(app_origin) + "*";
    // A null-ended allow list of one pattern: the application origin followed by a wildcard.
    char const* allow[] = { pattern.c_str(), nullptr };
    // The script is built with the window's frame_key, which read_message looks for at the start
    // of a main-frame message.
    std::string const source = bridge::page_script(window.frame_key);
    auto script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content.get(), script);
    webkit_user_script_unref(script);

    std::string const handler(bridge::message_handler);
    std::string const signal = "script-message-with-reply-received::" + handler;
    // The handler name is the signal's detail, so only that handler's messages arrive; the signal
    // is connected before the handler is registered.
    g_signal_connect(content.get(), signal.c_str(), G_CALLBACK(on_message), &window);
    webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), handler.c_str(), nullptr);
    return content;
}

void GtkRuntime::open_window(WindowConfig const& config, std::string const& address)
{
    // On the heap so that the address given to every signal stays the same after the move into
    // m_windows.
    auto owned = std::make_unique<NativeWindow>();
    NativeWindow& window = *owned;
    window.runtime = this;
    window.config = config;
    // The view takes its content manager only when it is constructed, so the manager must exist
    // first.
    window.content = make_content_manager(window);

    // A window without its own data folder uses the configured default one.
    WebKitWebContext* context = m_contexts.for_folder(config.data_folder.value_or(m_config.default_data_folder));
    window.view = WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", window.content.get(), nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(window.view);
    // With the create signal also refused, scripts cannot open windows on their own.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

    window.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* gtk_window = GTK_WINDOW(window.window);
    gtk_window_set_title(gtk_window, config.title.c_str());
    // Dialogs of the program find the window they belong to by it (gtk_save_dialog.cpp).
    gtk_window_set_role(gtk_window, config.label.c_str());
    gtk_window_set_default_size(
        gtk_window, static_cast<int>(config.inner_size.width), static_cast<int>(config.inner_size.height));
    if (config.min_inner_size) {
        GdkGeometry hints {};
        hints.min_width = static_cast<int>(config.min_inner_size->width);
        hints.min_height = static_cast<int>(config.min_inner_size->height);
        gtk_window_set_geometry_hints(gtk_window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    // Holds a non-resizable window at exactly this size; style and transparency follow, all before
    // the window is realised.
    fit_fixed_size(window, static_cast<int>(config.inner_size.width), static_cast<int>(config.inner_size.height));
    gtk_window_set_decorated(gtk_window, config.decorations);
    apply_window_style(window, config.style);
    if (config.style.transparent)
        make_transparent(window);
    if (config.centered)
        gtk_window_set_position(gtk_window, GTK_WIN_POS_CENTER);
    if (config.background)
        apply_background(window.window, window.view, *config.background);

    // The main page sits in an overlay so that further views can be laid over it.
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(window.view));
    gtk_container_add(GTK_CONTAINER(window.window), overlay);
    window.overlay = GTK_OVERLAY(overlay);
    gtk_widget_show_all(overlay);

    connect_window_signals(window);
    connect_view_signals(window);
    // Stored only after every signal is connected, and before the load starts.
    m_windows.emplace(config.label, std::move(owned));

    webkit_web_view_load_uri(window.view, address.c_str());
    // A hidden window is still realised, so it has a GdkWindow for the calls that read one.
    if (config.visible)
        gtk_widget_show(window.window);
    else
        gtk_widget_realize(window.window);
}

void GtkRuntime::connect_window_signals(NativeWindow& window)
{
    g_signal_connect(window.window, "delete-event", G_CALLBACK(on_delete), &window);
    g_signal_connect(window.window, "destroy", G_CALLBACK(on_destroy), &window);
    g_signal_connect(window.window, "configure-event", G_CALLBACK(on_configure), &window);
    g_signal_connect(window.window, "window-state-event", G_CALLBACK(on_window_state), &window);
    g_signal_connect(window.window, "focus-in-event", G_CALLBACK(on_focus_in), &window);
    g_signal_connect(window.window, "focus-out-event", G_CALLBACK(on_focus_out), &window);
    g_signal_connect(window.window, "notify::scale-factor", G_CALLBACK(on_scale), &window);
}

void GtkRuntime::connect_view_signals(NativeWindow& window)
{
    g_signal_connect(window.view, "decide-policy", G_CALLBACK(on_decide_policy), &window);
    g_signal_connect(window.view, "create", G_CALLBACK(refuse_new_window), &window);
    follow_presses(window);
    follow_committed_address(window.view, window.address);
    if (startup_trace::enabled())
        trace_start_up(window);
}

void GtkRuntime::page_message(NativeWindow& window, JSCValue* value, WebKitScriptMessageReply* reply)
{
    // The text goes with its length both ways: a NUL inside it is part of it, not its end.
    PageMessage const message = read_message(value, window.frame_key);
    // The reply is held with the message value under an id; the callback captures this runtime and
    // answers by that id whenever receive_call finishes.
    auto const reply_id = m_page_replies.hold(reply, value);
    receive_call({ window.config.label, window.config.label }, message,
        [this, reply_id](Answer const& given) { m_page_replies.answer(reply_id, given); });
}

}
