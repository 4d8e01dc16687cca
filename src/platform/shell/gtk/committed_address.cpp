/*
 * Keeps a CommittedAddress up to date from three WebKit signals. A load's start sets navigating;
 * its commit stores the view's URI and tells changed. A failure before commit clears navigating,
 * and a URI change while no load is pending counts as a move within the page.
 */
#include "platform/shell/gtk/committed_address.h"

namespace kavrion::shell {

namespace {

    void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
    {
        auto* address = static_cast<CommittedAddress*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            address->navigating = true;
        } else if (event == WEBKIT_LOAD_COMMITTED) {
            address->navigating = false;
            char const* uri = webkit_web_view_get_uri(view);
            address->uri = uri ? uri : "";
            if (address->changed)
                address->changed(address->uri);
        }
    }

    gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent event, char const*, GError*, gpointer data)
    {
        // A failure at or after commit leaves the flag alone, since the commit already cleared it.
        if (event != WEBKIT_LOAD_COMMITTED && event != WEBKIT_LOAD_FINISHED)
            static_cast<CommittedAddress*>(data)->navigating = false;
        // FALSE lets the signal go on to the other load-failed handlers.
        return FALSE;
    }

    void on_uri_changed(GObject* view, GParamSpec*, gpointer data)
    {
        auto* address = static_cast<CommittedAddress*>(data);
        char const* current = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
        std::string const uri = current ? current : "";
        // Skipped during a load, when the engine's address has already moved ahead of the old
        // page; also before the first commit, and when nothing changed.
        if (address->navigating || address->uri.empty() || address->uri == uri)
            return;
        address->uri = uri;
        if (address->changed)
            address->changed(address->uri);
    }

}

void follow_committed_address(WebKitWebView* view, CommittedAddress& address)
{
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &address);
    g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), &address);
    g_signal_connect(view, "notify::uri", G_CALLBACK(on_uri_changed), &address);
}

}
