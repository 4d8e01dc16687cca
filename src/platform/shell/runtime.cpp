#include "platform/shell/runtime.h"

#include "common/app_origin.h"
#include "common/caller_texts.h"
#include "common/startup_trace.h"
#include "platform/shell/bridge.h"

namespace kavrion::shell {

Error no_window_error(std::string_view label) { return Error("window " + std::string(label) + " not found"); }

std::string window_address(std::string_view url)
{
    if (url.find(':') != std::string_view::npos)
        return std::string(url);
    return std::string(app_origin) + std::string(url);
}

Runtime::Runtime()
    : m_queue([this] { wake(); })
{
}

void Runtime::request_exit(int code)
{
    post([this, code] {
        m_exit_code = code;
        m_queue.stop();
    });
}

int Runtime::run()
{
    run_loop();
    close_main_queue();
    return m_exit_code;
}

bool Runtime::end_web_engine(std::chrono::milliseconds limit)
{
    m_windows.clear();
    return let_engine_end(limit);
}

Result<void> Runtime::create_window(WindowConfig const& config)
{
    if (has_window(config.label))
        return Error("a window labelled " + config.label + " already exists");
    m_windows.insert(config.label);
    open_window(config, window_address(config.url));
    startup_trace::mark(startup_trace::Phase::WindowCreated, config.label);
    return {};
}

Result<void> Runtime::apply(std::string_view label, WindowRequest request)
{
    if (!has_window(label))
        return no_window_error(label);
    carry_out(label, request);
    return {};
}

Result<void> Runtime::destroy_window(std::string_view label)
{
    if (!has_window(label))
        return no_window_error(label);
    tear_down(label);
    return {};
}

Result<void> Runtime::start_resize_drag(std::string_view label, ResizeDirection direction)
{
    if (!has_window(label))
        return no_window_error(label);
    begin_resize_drag(label, direction);
    return {};
}

Result<bool> Runtime::query(std::string_view label, WindowQuery query)
{
    if (!has_window(label))
        return no_window_error(label);
    return answer(label, query);
}

Result<InnerMetrics> Runtime::inner_metrics(std::string_view label)
{
    if (!has_window(label))
        return no_window_error(label);
    return read_inner_metrics(label);
}

std::optional<std::string> Runtime::page_url(std::string_view webview_label) const
{
    if (!has_window(webview_label))
        return std::nullopt;
    auto address = committed_address(webview_label);
    if (!address || address->empty())
        return std::nullopt;
    return address;
}

void Runtime::emit(std::string_view window_label, std::string_view event, std::string_view payload_json)
{
    auto const page = page_url(window_label);
    if (page && is_app_origin_address(*page))
        deliver_event(window_label, event, payload_json);
}

void Runtime::window_event(WindowEvent& event)
{
    if (m_events.window_event)
        m_events.window_event(event);
}

bool Runtime::close_requested(std::string const& label)
{
    WindowEvent event { label, WindowEvent::Kind::CloseRequested };
    window_event(event);
    return !event.prevent_close;
}

void Runtime::window_destroyed(std::string const& label)
{
    m_windows.erase(label);
    WindowEvent event { label, WindowEvent::Kind::Destroyed };
    window_event(event);
    // Like any desktop application: when its last window is gone, it ends.
    if (m_windows.empty())
        request_exit(0);
}

// The message handler exists in every page and frame of a web view: only the bridge of a view that
// has committed to one of the application's pages is heard, never a frame inside it, and nothing of
// another page's or frame's message is read. Oversized messages are refused by their length, before
// their text is copied. The text may carry a password: it is wiped when the call is done with it.
Result<SecretText> Runtime::read_call(CallOrigin const& origin, PageMessage const& message) const
{
    auto const page = page_url(origin.webview_label);
    if (!page || !is_app_origin_address(*page) || !message.from_main_frame)
        return Error(untrusted_caller_text);
    if (!message.is_text)
        return Error(bridge::non_text_call_text);
    if (message.length > bridge::max_message_bytes)
        return Error(bridge::oversized_call_text);
    SecretText text(message.text());
    if (text.text().size() > bridge::max_message_bytes)
        return Error(bridge::oversized_call_text);
    return text;
}

void Runtime::receive_call(CallOrigin origin, PageMessage const& message, ReplySink reply)
{
    // Held, not copied, by the queued work however often that is copied.
    auto call = std::make_shared<Result<SecretText>>(read_call(origin, message));
    post([this, origin = std::move(origin), call = std::move(call), reply = std::move(reply)]() mutable {
        Responder responder(*this, std::move(reply));
        if (!*call)
            responder.reject(call->error().text());
        else if (m_events.page_message)
            m_events.page_message(origin, call->value().view(), std::move(responder));
    });
}

}
