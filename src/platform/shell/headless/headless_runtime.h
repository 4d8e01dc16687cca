#pragma once

#include "platform/shell/runtime.h"

#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace kavrion::shell {

// The runtime without a display, for tests: windows and web views are plain records, window
// requests are logged, events are collected, and a test delivers page calls as a web view would.
// run() is the event loop: the thread that calls it is the main thread.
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
        bool operator==(Emitted const&) const = default;
    };
    using Reply = Answer; // raw bytes are recorded as they came, with their form
    struct Script {
        std::string webview_label;
        std::string text;
        bool operator==(Script const&) const = default;
    };

    // For tests, from any thread.
    std::optional<Window> window(std::string_view label) const;
    std::vector<std::string> requests() const; // "<label>:<request>" in the order carried out
    std::vector<Emitted> emitted() const;
    std::vector<Script> scripts() const; // in the order handed over
    // From now on a script for the web view fails to be handed over, with this description.
    void refuse_scripts(std::string_view label, std::string description);
    void navigate(std::string_view label, std::string url); // follows the window's navigation rule
    // A page call, answered later: a text message as a page posts it, or a message as the engine holds it.
    std::future<Reply> call(CallOrigin origin, std::string message);
    std::future<Reply> call(CallOrigin origin, PageMessage message);

private:
    bool is_main_thread() const override;
    void wake() override;
    void run_loop() override;
    void open_window(WindowConfig const& config, std::string const& address) override;
    void carry_out(std::string_view label, WindowRequest request) override;
    void begin_resize_drag(std::string_view label, ResizeDirection direction) override;
    bool answer(std::string_view label, WindowQuery query) override;
    std::optional<std::string> committed_address(std::string_view label) const override;
    void deliver_event(std::string_view label, std::string_view event, std::string_view payload_json) override;
    Result<void> hand_over_script(std::string_view label, std::string const& script) override;

    void close(std::string_view label);

    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wake_pending = false;
    bool m_running = false;
    std::thread::id m_main_thread;
    std::map<std::string, Window, std::less<>> m_windows;
    std::vector<std::string> m_requests;
    std::vector<Emitted> m_emitted;
    std::vector<Script> m_scripts;
    std::map<std::string, std::string, std::less<>> m_script_refusals;
};

}
