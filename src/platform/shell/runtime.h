#pragma once

#include "common/result.h"
#include "platform/shell/invoke.h"
#include "platform/shell/window.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {

// The desktop web-view shell as the program needs it: an event loop on the main thread that owns
// every window and web view. A GTK implementation runs the real thing; a headless one records
// what the program asked for, for tests. Window work from other threads goes through
// window_requests.h, which posts it here.
// What the runtime reports to the application, always on the main thread.
struct RuntimeEvents {
    std::function<void(WindowEvent&)> window_event;
    std::function<void(std::string_view item_id)> menu_event;
    std::function<void(CallOrigin const&, std::string_view message, Responder)> page_message;
};

class Runtime {
public:
    virtual ~Runtime() = default;

    // Once, before run().
    virtual void attach(RuntimeEvents events) = 0;

    // Any thread.
    virtual bool post(std::function<void()> work) = 0; // false once the event loop is gone
    virtual bool on_main_thread() const = 0;
    virtual void request_exit(int code) = 0;

    // The calling thread becomes the main thread until an exit is requested; returns its code.
    virtual int run() = 0;

    // Main thread only.
    virtual Result<void> create_window(WindowConfig const& config) = 0;
    virtual bool has_window(std::string_view label) const = 0;
    virtual Result<void> apply(std::string_view label, WindowRequest request) = 0;
    virtual Result<void> start_resize_drag(std::string_view label, ResizeDirection direction) = 0;
    virtual Result<bool> query(std::string_view label, WindowQuery query) = 0;
    virtual std::optional<std::string> page_url(std::string_view webview_label) const = 0;
    // Delivers the event to the pages of one window, the payload as data, never as script text.
    virtual void emit(std::string_view window_label, std::string_view event, std::string_view payload_json) = 0;
};

}
