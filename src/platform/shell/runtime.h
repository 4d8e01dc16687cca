#pragma once

#include "common/result.h"
#include "common/secret_memory.h"
#include "platform/shell/invoke.h"
#include "platform/shell/main_queue.h"
#include "platform/shell/menu.h"
#include "platform/shell/window.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::shell {

// A page's message as the web engine hands it over. Its length and where it came from are known
// before its text is copied out, so that a message that is refused is refused without a copy.
struct PageMessage {
    bool is_text = false;
    std::size_t length = 0; // in UTF-16 code units; the UTF-8 text has at least as many bytes
    // The UTF-8 text, NUL bytes included, each time a copy of its own; only while the signal runs.
    std::function<std::string()> text;
    // False for a message that did not come through the bridge of the page's top frame (bridge.h).
    bool from_main_frame = true;
};

// What the runtime reports to the application, always on the main thread.
struct RuntimeEvents {
    std::function<void(WindowEvent&)> window_event;
    std::function<void(std::string_view item_id)> menu_event;
    std::function<void(CallOrigin const&, std::string_view message, Responder)> page_message;
};

class ChildViews;

// The desktop web-view shell as the program needs it: an event loop on the main thread that owns
// every window and web view. The rules every backend shares live here; a backend (GTK for the
// program, a headless recorder for tests) supplies the primitives below. Window work from other
// threads goes through window_requests.h, which posts it here.
class Runtime {
public:
    Runtime(Runtime const&) = delete;
    Runtime& operator=(Runtime const&) = delete;
    virtual ~Runtime() = default;

    // Once, before run().
    void attach(RuntimeEvents events) { m_events = std::move(events); }

    // Any thread.
    bool post(std::function<void()> work) { return m_queue.post(std::move(work)); } // false once the loop is gone
    bool on_main_thread() const { return is_main_thread(); }
    // Carried out in order with the work posted before it; work posted after it never runs. The
    // first exit to be carried out gives the code.
    void request_exit(int code);

    // The calling thread becomes the main thread until an exit is carried out; returns its code.
    int run();
    // On that thread, once run() has returned: ends every window without telling the application,
    // lets go of the web engine, and runs the loop for the engine alone until its processes have
    // ended, for at most `limit`. False when some still ran then. Nothing of the runtime is used
    // afterwards.
    bool end_web_engine(std::chrono::milliseconds limit);

    // Main thread only. A relative window address is joined to the application's origin.
    Result<void> create_window(WindowConfig const& config);
    bool has_window(std::string_view label) const { return m_windows.contains(label); }
    Result<void> apply(std::string_view label, WindowRequest request);
    // Ends the window at once, without the close request that listeners may refuse.
    Result<void> destroy_window(std::string_view label);
    Result<void> start_resize_drag(std::string_view label, ResizeDirection direction);
    Result<bool> query(std::string_view label, WindowQuery query);
    Result<InnerMetrics> inner_metrics(std::string_view label);
    // The address the web view last committed to (a navigation still under way does not count).
    std::optional<std::string> page_url(std::string_view webview_label) const;
    // Delivers the event to the page of one window when that page is one of the application's own,
    // the payload as data, never as script text.
    void emit(std::string_view window_label, std::string_view event, std::string_view payload_json);
    // The web views laid over windows' pages (child_views.h); any thread.
    ChildViews& child_views() { return *m_child_views; }

    // Main thread only, in physical pixels; window_operations.h carries them out from other threads.
    // A move places the outer top-left corner, a resize sets the inner size.
    Result<WindowGeometry> geometry(std::string_view label);
    Result<void> move(std::string_view label, ScreenPoint outer_position);
    Result<void> resize(std::string_view label, ScreenSize inner_size);
    Result<void> restyle(std::string_view label, WindowStyle const& style); // all but transparency
    Result<WindowStyleFlags> style_flags(std::string_view label);
    // The application's window that holds the keyboard focus, judged by top-level window; none when
    // no window of the application has it.
    std::optional<std::string> foreground_window();
    // Returns once the window system has taken every request made so far. What it did in answer
    // (a window mapped, the focus moved) reaches the windows before work posted afterwards runs.
    void sync_with_window_system() { round_trip(); }
    // From now on the window is told when a move drag it started ends and when the displays change.
    Result<void> follow_placement(std::string_view label);
    MenuId create_menu(std::vector<MenuItem> const& items);
    // Pops the menu up over the window at the pointer; a choice arrives later as a menu event.
    Result<void> popup_menu(MenuId menu, std::string_view label);

protected:
    Runtime();

    // For the backends, on the main thread.
    bool drain_main_queue() { return m_queue.drain(); } // false once an exit ends the loop
    void close_main_queue() { m_queue.close(); }
    void window_event(WindowEvent& event);
    bool close_requested(std::string const& label); // false when a listener keeps the window
    void window_destroyed(std::string const& label); // the last window's end ends the application
    void menu_chosen(std::string_view item_id);
    // A page's call, from the web engine's signal: read at once, handled in a fresh turn of the loop.
    void receive_call(CallOrigin origin, PageMessage const& message, ReplySink reply);
    // Once, from the backend's constructor: its child views, which live as long as it does.
    void attach_child_views(ChildViews& views) { m_child_views = &views; }

private:
    // The backend's primitives. A label named here is always one of an open window.
    virtual bool is_main_thread() const = 0; // any thread
    virtual void wake() = 0; // any thread: have drain_main_queue() called soon on the main thread
    virtual void run_loop() = 0; // until drain_main_queue() returns false
    virtual void open_window(WindowConfig const& config, std::string const& address) = 0;
    virtual void carry_out(std::string_view label, WindowRequest request) = 0;
    virtual void tear_down(std::string_view label) = 0; // reports the window's end like a close does
    virtual void begin_resize_drag(std::string_view label, ResizeDirection direction) = 0;
    virtual bool answer(std::string_view label, WindowQuery query) = 0;
    virtual InnerMetrics read_inner_metrics(std::string_view label) = 0;
    virtual std::optional<std::string> committed_address(std::string_view label) const = 0;
    virtual void deliver_event(std::string_view label, std::string_view event, std::string_view payload_json) = 0;
    virtual WindowGeometry read_geometry(std::string_view label) = 0;
    virtual void move_outer(std::string_view label, ScreenPoint position) = 0;
    virtual void resize_inner(std::string_view label, ScreenSize size) = 0;
    virtual void apply_style(std::string_view label, WindowStyle const& style) = 0;
    virtual WindowStyleFlags read_style_flags(std::string_view label) = 0;
    virtual std::optional<std::string> focused_window() = 0; // a label of m_windows, or none
    virtual void round_trip() = 0;
    virtual Result<void> watch_placement(std::string_view label) = 0;
    virtual void build_menu(MenuId menu, std::vector<MenuItem> const& items) = 0;
    virtual Result<void> show_menu(MenuId menu, std::string_view label) = 0;
    virtual bool let_engine_end(std::chrono::milliseconds limit) = 0; // see end_web_engine()

    Result<SecretText> read_call(CallOrigin const& origin, PageMessage const& message) const;

    RuntimeEvents m_events;
    MainQueue m_queue;
    std::set<std::string, std::less<>> m_windows;
    ChildViews* m_child_views = nullptr;
    MenuId m_menus = 0; // how many were made: their identifiers run from 1
    int m_exit_code = 0;
};

// The address a window opens: a relative one joined to the application's origin, others as given.
std::string window_address(std::string_view url);
// What work on a window that is not open fails with.
Error no_window_error(std::string_view label);

}
