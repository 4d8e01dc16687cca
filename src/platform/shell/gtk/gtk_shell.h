/*
 * Declares GtkShell, a Runtime over GTK and WebKitGTK, and the per-window record that its signal
 * handlers receive. Posted work is held in a deque of functions beside a mutex, a drain-scheduled
 * flag and a finished flag. `drain` has the shape of a GLib source callback that takes the shell
 * as its data. Windows are kept by label in a map with transparent comparison, so string_view
 * labels look them up without building a string.
 */
#pragma once

// The GTK runtime's own declarations, shared by its source files only.

#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "platform/shell/gtk/web_contexts.h"

#include <atomic>
#include <deque>
#include <gtk/gtk.h>
#include <map>
#include <mutex>
#include <thread>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

class GtkShell;

// Each record points back to its shell, so a signal handler given the record can reach the shell.
struct NativeWindow {
    GtkShell* shell = nullptr;
    WindowConfig config;
    GtkWidget* window = nullptr; // owned by GTK as a toplevel
    WebKitWebView* view = nullptr;
    // Holds a reference to the window's user content manager for as long as the record lives.
    GObjectPtr<WebKitUserContentManager> content;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool iconified = false;
};

class GtkShell final : public Runtime {
public:
    explicit GtkShell(GtkRuntimeConfig config);
    ~GtkShell() override;

    // Each attach replaces the handlers an earlier call set.
    void attach(RuntimeEvents events) override { m_events = std::move(events); }
    bool post(std::function<void()> work) override;
    bool on_main_thread() const override { return std::this_thread::get_id() == m_main_thread; }
    void request_exit(int code) override;
    int run() override;

    Result<void> create_window(WindowConfig const& config) override;
    // The std::less<> comparator lets `contains` take the string_view directly.
    bool has_window(std::string_view label) const override { return m_windows.contains(label); }
    Result<void> apply(std::string_view label, WindowRequest request) override;
    Result<void> start_resize_drag(std::string_view label, ResizeDirection direction) override;
    Result<bool> query(std::string_view label, WindowQuery query) override;
    std::optional<std::string> page_url(std::string_view webview_label) const override;
    void emit(std::string_view window_label, std::string_view event, std::string_view payload_json) override;

    // Window signals.
    void window_event(WindowEvent& event);
    void window_destroyed(NativeWindow& window);
    void page_message(NativeWindow& window, JSCValue* value, WebKitScriptMessageReply* reply);

private:
    static gboolean drain(gpointer self);
    NativeWindow* find(std::string_view label) const;
    void connect_window_signals(NativeWindow& window);
    void connect_view_signals(NativeWindow& window);
    GObjectPtr<WebKitUserContentManager> make_content_manager(NativeWindow& window);

    GtkRuntimeConfig m_config;
    RuntimeEvents m_events;
    std::thread::id m_main_thread;
    // Declared before the contexts: their asset workers still post here while they wind down.
    std::mutex m_queue_mutex;
    std::deque<std::function<void()>> m_queue;
    bool m_drain_scheduled = false;
    bool m_finished = false;
    // Atomic, so it can be written and read without holding the queue mutex.
    std::atomic<int> m_exit_code { 0 };
    WebContexts m_contexts;
    // Records are heap-held, so a NativeWindow's address stays fixed while the map changes. That
    // lets a signal handler keep a reference to it.
    std::map<std::string, std::unique_ptr<NativeWindow>, std::less<>> m_windows;
    GObjectPtr<GdkPixbuf> m_icon;
};

}
