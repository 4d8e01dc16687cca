#pragma once

#include "platform/shell/headless/headless_child_views.h"
#include "platform/shell/runtime.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace kavrion::shell {

// The runtime without a display, for tests: windows and web views are plain records, window
// requests are logged, events are collected, and a test delivers page calls as a web view would.
// run() is the event loop: the thread that calls it is the main thread; before it runs, the thread
// that made the runtime is, as the set-up runs there.
class HeadlessRuntime final : public Runtime {
public:
    struct Window {
        WindowConfig config;
        std::string page_url;
        bool visible = false;
        bool maximized = false;
        bool minimized = false;
        bool focused = false; // asked to take the focus and able to
        ScreenPoint position; // outer, which is also inner: no frame is drawn
        ScreenSize size;
        double scale = 1;
        WindowStyle style;
        bool follows_placement = false;
        bool fullscreen = false;
        InnerMetrics metrics { 1, 1440, 940 };
    };
    struct Emitted {
        std::string window_label;
        std::string event;
        std::string payload;
        bool operator==(Emitted const&) const = default;
    };
    using Reply = Answer; // raw bytes are recorded as they came, with their form
    HeadlessRuntime();

    // For tests, from any thread.
    std::optional<Window> window(std::string_view label) const;
    // "<label>:<request>" (or "sync", "end-web-engine") in the order carried out
    std::vector<std::string> requests() const;
    // Changes a window's record as the user or the window manager would (no event is reported).
    void set_window(std::string_view label, std::function<void(Window&)> const& change);
    std::vector<Emitted> emitted() const;
    HeadlessChildViews& views() { return m_views; }
    void navigate(std::string_view label, std::string url); // follows the window's navigation rule
    // A page call, answered later: a text message as a page posts it, or a message as the engine holds it.
    std::future<Reply> call(CallOrigin origin, std::string message);
    std::future<Reply> call(CallOrigin origin, PageMessage message);

    // The window system's side, from any thread; events reach the application on the loop.
    // The keyboard focus moves to the window (none: another program's): the old holder is told
    // it lost the focus, then the new one that it has it.
    void set_foreground(std::optional<std::string> label);
    // The user drops a window that started a move drag: it is moved there and, when it follows its
    // placement, told that the drag ended.
    void end_move_drag(std::string_view label, ScreenPoint dropped_at);
    // A display changes: the windows that follow their placement are told.
    void change_displays();
    std::vector<std::vector<MenuItem>> menus() const; // in the order made
    // How many windows of this label were ever opened.
    int windows_opened(std::string_view label) const;
    // From now on windows of this label cannot follow their placement (or can again).
    void refuse_placement(std::string_view label, bool refused = true);

private:
    bool is_main_thread() const override;
    void wake() override;
    void run_loop() override;
    void open_window(WindowConfig const& config, std::string const& address) override;
    void carry_out(std::string_view label, WindowRequest request) override;
    void tear_down(std::string_view label) override; // logged as "<label>:destroy"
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
    void round_trip() override; // logged as "sync"
    Result<void> watch_placement(std::string_view label) override;
    void build_menu(MenuId menu, std::vector<MenuItem> const& items) override;
    Result<void> show_menu(MenuId menu, std::string_view label) override;
    bool let_engine_end(std::chrono::milliseconds limit) override; // logged as "end-web-engine"; no engine runs

    void log(std::string_view label, std::string const& what); // with m_mutex held
    void report(std::string const& label, WindowEvent::Kind kind); // on the loop

    void close(std::string_view label);
    void forget(std::string_view label); // the window's end

    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wake_pending = false;
    // The thread that builds the application until the loop runs, then the loop's; none afterwards.
    std::thread::id m_main_thread = std::this_thread::get_id();
    std::map<std::string, Window, std::less<>> m_windows;
    std::vector<std::string> m_requests;
    std::vector<Emitted> m_emitted;
    HeadlessChildViews m_views { *this };
    std::optional<std::string> m_foreground;
    std::vector<std::vector<MenuItem>> m_menus;
    std::map<std::string, int, std::less<>> m_opened;
    std::set<std::string, std::less<>> m_refused_placement;
};

}
