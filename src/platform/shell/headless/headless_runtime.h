#pragma once

#include "common/app_origin.h"
#include "platform/shell/runtime.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace kavrion::shell {

// The runtime without a display: windows and web views are plain records, window requests are
// logged, events are collected, and a test delivers page calls as a web view would. run() is the
// event loop: the thread that calls it is the main thread.
class HeadlessRuntime final : public Runtime {
public:
    struct Window {
        WindowConfig config;
        std::string page_url;
        bool visible = false;
        bool maximized = false;
        bool minimized = false;
        bool focused = false;
    };
    struct Emitted {
        std::string window_label;
        std::string event;
        std::string payload;
    };
    struct Reply {
        bool resolved = false;
        std::string text;
    };

    // The origin the application's own pages have; relative window addresses are joined to it.
    explicit HeadlessRuntime(std::string origin = std::string(app_origin));

    void attach(RuntimeEvents events) override;
    bool post(std::function<void()> work) override;
    bool on_main_thread() const override;
    void request_exit(int code) override;
    int run() override;

    Result<void> create_window(WindowConfig const& config) override;
    bool has_window(std::string_view label) const override;
    Result<void> apply(std::string_view label, WindowRequest request) override;
    Result<void> start_resize_drag(std::string_view label, ResizeDirection direction) override;
    Result<bool> query(std::string_view label, WindowQuery query) override;
    std::optional<std::string> page_url(std::string_view webview_label) const override;
    void emit(std::string_view window_label, std::string_view event, std::string_view payload_json) override;

    // For tests, from any thread.
    std::optional<Window> window(std::string_view label) const;
    std::vector<std::string> requests() const; // "<label>:<request>" in the order carried out
    std::vector<Emitted> emitted() const;
    std::optional<int> exit_code() const;
    void navigate(std::string_view label, std::string url); // follows the window's navigation rule
    std::future<Reply> call(CallOrigin origin, std::string message); // a page call, answered later
    void fire(WindowEvent event); // a window event from the system

private:
    void log(std::string_view label, std::string_view what);

    std::string m_app_origin;
    RuntimeEvents m_events;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::thread::id m_main_thread;
    bool m_running = false;
    bool m_finished = false;
    std::optional<int> m_exit_code;
    std::map<std::string, Window, std::less<>> m_windows;
    std::vector<std::string> m_requests;
    std::vector<Emitted> m_emitted;
};

}
