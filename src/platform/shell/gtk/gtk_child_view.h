#pragma once

#include "platform/shell/gtk/committed_address.h"
#include "platform/shell/gtk/gtk_child_views.h"
#include "platform/shell/gtk/keys_with_page.h"

#include <memory>
#include <string>
#include <vector>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

struct GtkChildViews::View {
    GtkChildViews* owner = nullptr;
    std::string label;
    GtkOverlay* overlay = nullptr;
    GtkWidget* window = nullptr; // the overlay's toplevel
    WebKitWebView* view = nullptr; // owned by the overlay
    LogicalRect bounds;
    CommittedAddress address;
    gulong position_handler = 0;
    std::vector<FullscreenListener> fullscreen_listeners;
    std::vector<std::unique_ptr<ChannelLink>> channels; // connected to the view's content manager
    KeysWithPage keys_with_page;
};

// The engine's signals of the view's pages, handed to the core's hooks, and the view's keys that
// the engine hands back to its window; disconnected with the view's other handlers of child.
void connect_page_signals(GtkChildViews::View& child);

}
