#pragma once

// The GTK runtime's own declarations, shared by its source files only.

#include "platform/shell/gtk/committed_address.h"
#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/gtk/gtk_child_views.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "platform/shell/gtk/web_contexts.h"

#include <gtk/gtk.h>
#include <map>
#include <thread>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

class GtkRuntime;

struct NativeWindow {
    GtkRuntime* runtime = nullptr;
    WindowConfig config;
    GtkWidget* window = nullptr; // owned by GTK as a toplevel
    WebKitWebView* view = nullptr;
    GObjectPtr<WebKitUserContentManager> content;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool iconified = false;
    bool fullscreen = false; // as the window manager last reported it
    GtkOverlay* overlay = nullptr; // holds the page's view and the child views over it
    CommittedAddress address;
};

class GtkRuntime final : public Runtime {
public:
    explicit GtkRuntime(GtkRuntimeConfig config);
    ~GtkRuntime() override;

    // Window signals.
    void report(WindowEvent& event) { window_event(event); }
    bool may_close(NativeWindow const& window) { return close_requested(window.config.label); }
    GtkOverlay* overlay_of(std::string_view label) const { return find(label).overlay; }
    void destroyed(NativeWindow& window);
    void page_message(NativeWindow& window, JSCValue* value, WebKitScriptMessageReply* reply);

private:
    bool is_main_thread() const override { return std::this_thread::get_id() == m_main_thread; }
    void wake() override;
    void run_loop() override { gtk_main(); }
    void open_window(WindowConfig const& config, std::string const& address) override;
    void carry_out(std::string_view label, WindowRequest request) override;
    void begin_resize_drag(std::string_view label, ResizeDirection direction) override;
    bool answer(std::string_view label, WindowQuery query) override;
    InnerMetrics read_inner_metrics(std::string_view label) override;
    std::optional<std::string> committed_address(std::string_view label) const override;
    void deliver_event(std::string_view label, std::string_view event, std::string_view payload_json) override;

    static gboolean on_wake(gpointer self);
    NativeWindow& find(std::string_view label) const;
    void connect_window_signals(NativeWindow& window);
    void connect_view_signals(NativeWindow& window);
    GObjectPtr<WebKitUserContentManager> make_content_manager(NativeWindow& window);

    GtkRuntimeConfig m_config;
    std::thread::id m_main_thread;
    WebContexts m_contexts;
    std::map<std::string, std::unique_ptr<NativeWindow>, std::less<>> m_windows;
    GObjectPtr<GdkPixbuf> m_icon;
    GtkChildViews m_child_views { *this };
};

}
