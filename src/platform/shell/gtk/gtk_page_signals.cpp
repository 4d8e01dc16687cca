#include "platform/shell/gtk/gtk_child_view.h"

#include <libsoup/soup.h>
#include <memory>

namespace kavrion::shell {

// Each handler hands one engine signal of a child view to the core, which runs the view's hooks.
struct PageSignals {
    using View = GtkChildViews::View;

    struct EventFree {
        void operator()(GdkEvent* event) const { gdk_event_free(event); }
    };
    using EventPtr = std::unique_ptr<GdkEvent, EventFree>;

    static std::string request_uri(WebKitNavigationAction* action)
    {
        char const* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        return uri ? uri : "";
    }

    // Top-level pages are judged at their response, the first point where WebKitGTK tells the main
    // frame from the others: its navigation-action decision also runs for frames, which must load
    // unjudged. A refused page's request has therefore gone out once; the login cookie is
    // host-only and SameSite Strict, so it has only ever gone to the official host the view was
    // opened on. To be revisited when WebKitGTK tells the main frame at the navigation-action
    // decision.
    static gboolean decide_policy(
        WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            auto* action
                = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            if (child->owner->request_allowed(child->label, request_uri(action)))
                return FALSE;
            break;
        }
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
            auto* action
                = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            child->owner->new_window_requested(child->label, request_uri(action));
            break;
        }
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
            auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            if (!webkit_response_policy_decision_is_main_frame_main_resource(response_decision))
                return FALSE;
            WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
            char const* uri = webkit_uri_response_get_uri(response);
            if (is_attachment(response)) {
                if (!child->owner->download_allowed(child->label, uri ? uri : ""))
                    break;
                webkit_policy_decision_download(decision);
                return TRUE;
            }
            // A type the view cannot show leaves no page, as the engine does with it; a move off the
            // workspace's pages is still reported.
            if (!webkit_response_policy_decision_is_mime_type_supported(response_decision)) {
                (void)child->owner->download_allowed(child->label, uri ? uri : "");
                break;
            }
            if (child->owner->page_allowed(child->label, uri ? uri : ""))
                return FALSE;
            break;
        }
        default:
            return FALSE;
        }
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static bool is_attachment(WebKitURIResponse* response)
    {
        SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
        char const* disposition = headers ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
        return disposition && is_attachment_disposition(disposition);
    }

    // window.open comes here directly: no view is ever returned.
    static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        child->owner->new_window_requested(child->label, request_uri(action));
        return nullptr;
    }

    static void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            char const* uri = webkit_web_view_get_uri(view);
            child->owner->load_started(child->label, uri ? uri : "");
        } else if (event == WEBKIT_LOAD_FINISHED) {
            child->owner->load_finished(child->label, child->address.uri);
        }
    }

    // Handled: no error page of the engine's own is loaded in its place, which would count as a
    // load of the failed address that succeeded. The view keeps the page it had.
    static gboolean load_failed(WebKitWebView*, WebKitLoadEvent, char const* uri, GError* error, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        bool const cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)
            || g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
        child->owner->load_failed(child->label, uri ? uri : "", cancelled);
        return TRUE;
    }

    static void title_changed(GObject* view, GParamSpec*, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        char const* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
        child->owner->title_changed(child->label, title ? title : "");
    }

    // A press the page left unhandled comes back here once more: WebKit passes it on to GTK then,
    // and the view's listeners have had it already.
    static gboolean key_event(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        if (child->keys_with_page.reached_view(*event))
            return FALSE;
        bool const pressed = event->type == GDK_KEY_PRESS;
        char const* name = gdk_keyval_name(gdk_keyval_to_lower(event->keyval));
        KeyPress const key { .key = name ? name : "",
            .pressed = pressed,
            .control = (event->state & GDK_CONTROL_MASK) != 0,
            .alt = (event->state & GDK_MOD1_MASK) != 0,
            .shift = (event->state & GDK_SHIFT_MASK) != 0 };
        if (child->owner->key_received(child->label, key))
            return TRUE;
        if (pressed)
            child->keys_with_page.handed(*event);
        return FALSE;
    }

    // A key of the view's page that reaches the window after the focus moved on (a key that ends
    // the trainer moves it to the main page): the view takes it, as if it still had the focus, and
    // the widget that has the focus now never sees it.
    static gboolean window_key_event(GtkWidget* window, GdkEventKey* event, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        auto* view = GTK_WIDGET(child->view);
        if (gtk_window_get_focus(GTK_WINDOW(window)) == view || !child->keys_with_page.owns(*event))
            return FALSE;
        gtk_widget_event(view, reinterpret_cast<GdkEvent*>(event));
        return TRUE;
    }

    // The releases of the keys held in the view now go to another window: the view sees them let
    // go at once, so that no later press of theirs is taken for the view's, and WebKit, which
    // takes a press for a repeat until it has seen a release, gives the next one to the page.
    static gboolean window_focus_out(GtkWidget* window, GdkEventFocus*, gpointer data)
    {
        auto* child = static_cast<View*>(data);
        for (auto const& held : child->keys_with_page.let_go())
            let_go_in_view(*child, window, held);
        return FALSE;
    }

    static void let_go_in_view(View& child, GtkWidget* window, KeysWithPage::Press const& held)
    {
        GdkWindow* surface = gtk_widget_get_window(window);
        if (!surface)
            return;
        EventPtr release(gdk_event_new(GDK_KEY_RELEASE));
        auto& key = release->key;
        key.window = GDK_WINDOW(g_object_ref(surface));
        key.send_event = TRUE;
        key.time = GDK_CURRENT_TIME;
        key.state = held.state;
        key.keyval = held.keyval;
        key.hardware_keycode = held.keycode;
        key.group = held.group;
        key.is_modifier = held.is_modifier;
        gdk_event_set_device(
            release.get(), gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(surface))));
        gtk_widget_event(GTK_WIDGET(child.view), release.get());
    }

    static void connect(View& child)
    {
        g_signal_connect(child.view, "decide-policy", G_CALLBACK(decide_policy), &child);
        g_signal_connect(child.view, "create", G_CALLBACK(create), &child);
        g_signal_connect(child.view, "load-changed", G_CALLBACK(load_changed), &child);
        g_signal_connect(child.view, "load-failed", G_CALLBACK(load_failed), &child);
        g_signal_connect(child.view, "notify::title", G_CALLBACK(title_changed), &child);
        // Before WebKit's own handlers, which give the key to the page.
        g_signal_connect(child.view, "key-press-event", G_CALLBACK(key_event), &child);
        g_signal_connect(child.view, "key-release-event", G_CALLBACK(key_event), &child);
        // Before the window gives the key to its focus.
        g_signal_connect(child.window, "key-press-event", G_CALLBACK(window_key_event), &child);
        g_signal_connect(child.window, "key-release-event", G_CALLBACK(window_key_event), &child);
        g_signal_connect(child.window, "focus-out-event", G_CALLBACK(window_focus_out), &child);
        child.address.changed = [owner = child.owner, label = child.label](
                                    std::string const& uri) { PageSignals::address_changed(*owner, label, uri); };
    }

    static void address_changed(GtkChildViews& owner, std::string const& label, std::string const& uri)
    {
        owner.address_changed(label, uri);
    }
};

void connect_page_signals(GtkChildViews::View& child) { PageSignals::connect(child); }

}
