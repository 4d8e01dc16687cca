#pragma once

// The GTK runtime's own declarations, shared by its source files only.

#include "platform/shell/bridge.h"
#include "platform/shell/gtk/committed_address.h"
#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/gtk/gtk_child_views.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "platform/shell/gtk/page_replies.h"
#include "platform/shell/gtk/web_contexts.h"

#include <gtk/gtk.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

class GtkRuntime;

struct NativeWindow {
    GtkRuntime* runtime = nullptr;
    WindowConfig config;
    GtkWidget* window = nullptr; // owned by GTK as a toplevel
    WebKitWebView* view = nullptr;
    GObjectPtr<WebKitUserContentManager> content;
    std::string frame_key = bridge::new_frame_key(); // begins every message of the page's own bridge
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool iconified = false;
    bool fullscreen = false; // as the window manager last reported it
    GtkOverlay* overlay = nullptr; // holds the page's view and the child views over it
    CommittedAddress address;
    // A move or resize of a shown window reaches the screen later (through the window manager):
    // until it is seen there, reads answer what was asked for, as the program expects of them.
    std::optional<ScreenPoint> pending_position;
    std::optional<ScreenSize> pending_size;
    // The window manager's frame around the window, in GTK's units, as last measured while no resize
    // was on its way: during one, the frame and GTK's own size are read at different moments of it.
    int border_width = 0;
    int border_height = 0;
    bool topmost = false; // as last applied: GTK 3 cannot read it back
    bool follows_placement = false;
    guint drag_watch = 0; // polls the button while a move drag runs
    std::optional<GdkPoint> primary_press; // where the primary button held on the page went down
};

// What a menu entry reports when chosen.
struct MenuTarget {
    GtkRuntime* runtime;
    std::string item_id;
};

// Styles (gtk_window_style.cpp).
void apply_window_style(NativeWindow& native, WindowStyle const& style);
void make_transparent(NativeWindow& native);

// Size and position bookkeeping (gtk_window_geometry.cpp).
void fit_fixed_size(NativeWindow& native, int width, int height);
void settle_pending_geometry(NativeWindow& native);
void forget_pending_geometry(NativeWindow& native);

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
    // Where a move or resize drag the page asks for begins (gtk_drag_origin.cpp).
    void follow_presses(NativeWindow& window);
    static GdkPoint drag_origin(NativeWindow const& window);
    // The end of a move drag and display changes, for the windows that follow their placement.
    void watch_move_drag(NativeWindow& window);
    void displays_changed();
    void menu_item_chosen(std::string const& item_id) { menu_chosen(item_id); }

private:
    bool is_main_thread() const override { return std::this_thread::get_id() == m_main_thread; }
    void wake() override;
    void run_loop() override { gtk_main(); }
    void open_window(WindowConfig const& config, std::string const& address) override;
    void carry_out(std::string_view label, WindowRequest request) override;
    void tear_down(std::string_view label) override;
    void begin_resize_drag(std::string_view label, ResizeDirection direction) override;
    bool answer(std::string_view label, WindowQuery query) override;
    InnerMetrics read_inner_metrics(std::string_view label) override;
    std::optional<std::string> committed_address(std::string_view label) const override;
    void deliver_event(std::string_view label, std::string_view event, std::string_view payload_json) override;
    WindowGeometry read_geometry(std::string_view label) override;
    void move_outer(std::string_view label, ScreenPoint position) override;
    void resize_inner(std::string_view label, ScreenSize size) override;
    void apply_style(std::string_view label, WindowStyle const& style) override;
    WindowStyleFlags read_style_flags(std::string_view label) override;
    std::optional<std::string> focused_window() override;
    void round_trip() override;
    Result<void> watch_placement(std::string_view label) override;
    void build_menu(MenuId menu, std::vector<MenuItem> const& items) override;
    Result<void> show_menu(MenuId menu, std::string_view label) override;
    bool let_engine_end(std::chrono::milliseconds limit) override; // gtk_engine_end.cpp

    static gboolean on_wake(gpointer self);
    NativeWindow& find(std::string_view label) const;
    void destroy_windows(); // without reporting their ends
    static void let_go_of(NativeWindow& window);
    void connect_window_signals(NativeWindow& window);
    void connect_view_signals(NativeWindow& window);
    GObjectPtr<WebKitUserContentManager> make_content_manager(NativeWindow& window);

    GtkRuntimeConfig m_config;
    std::thread::id m_main_thread;
    WebContexts m_contexts;
    std::map<std::string, std::unique_ptr<NativeWindow>, std::less<>> m_windows;
    std::map<MenuId, GObjectPtr<GtkWidget>> m_menus;
    std::vector<std::unique_ptr<MenuTarget>> m_menu_targets; // one per entry with an identifier
    GdkScreen* m_screen = nullptr; // whose display signals are followed, once a window asked
    GObjectPtr<GdkPixbuf> m_icon;
    GtkChildViews m_child_views { *this, *m_config.files };
    PageReplies m_page_replies;
};

}
