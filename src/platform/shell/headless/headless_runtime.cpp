#include "platform/shell/headless/headless_runtime.h"

namespace kavrion::shell {

namespace {

    std::string_view request_name(WindowRequest request)
    {
        switch (request) {
        case WindowRequest::Show:
            return "show";
        case WindowRequest::Hide:
            return "hide";
        case WindowRequest::Focus:
            return "focus";
        case WindowRequest::Minimize:
            return "minimize";
        case WindowRequest::Unminimize:
            return "unminimize";
        case WindowRequest::Maximize:
            return "maximize";
        case WindowRequest::Unmaximize:
            return "unmaximize";
        case WindowRequest::Close:
            return "close";
        case WindowRequest::StartMoveDrag:
            return "start-move-drag";
        }
        return "?";
    }

    std::string_view direction_name(ResizeDirection direction)
    {
        static constexpr std::string_view names[] = { "n", "s", "e", "w", "ne", "nw", "se", "sw" };
        return names[static_cast<std::size_t>(direction)];
    }

    Error no_window(std::string_view label) { return Error("no window " + std::string(label)); }

}

HeadlessRuntime::HeadlessRuntime(std::string origin)
    : m_app_origin(std::move(origin))
{
}

void HeadlessRuntime::attach(RuntimeEvents events) { m_events = std::move(events); }

bool HeadlessRuntime::post(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    if (m_finished)
        return false;
    m_queue.push_back(std::move(work));
    m_wake.notify_one();
    return true;
}

bool HeadlessRuntime::on_main_thread() const
{
    std::lock_guard lock(m_mutex);
    return m_running && std::this_thread::get_id() == m_main_thread;
}

void HeadlessRuntime::request_exit(int code)
{
    std::lock_guard lock(m_mutex);
    if (!m_exit_code)
        m_exit_code = code;
    m_wake.notify_one();
}

int HeadlessRuntime::run()
{
    std::unique_lock lock(m_mutex);
    m_main_thread = std::this_thread::get_id();
    m_running = true;
    for (;;) {
        m_wake.wait(lock, [&] { return !m_queue.empty() || m_exit_code; });
        if (m_exit_code)
            break;
        auto work = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
    }
    m_finished = true;
    m_running = false;
    auto abandoned = std::move(m_queue);
    int const code = *m_exit_code;
    lock.unlock();
    abandoned.clear(); // answers waiting on this work learn that it will never run
    return code;
}

Result<void> HeadlessRuntime::create_window(WindowConfig const& config)
{
    std::lock_guard lock(m_mutex);
    if (m_windows.contains(config.label))
        return Error("a window labelled " + config.label + " already exists");
    bool const absolute = config.url.find(':') != std::string::npos;
    Window window { config, absolute ? config.url : m_app_origin + config.url, config.visible };
    m_windows.emplace(config.label, std::move(window));
    return {};
}

bool HeadlessRuntime::has_window(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    return m_windows.contains(label);
}

void HeadlessRuntime::log(std::string_view label, std::string_view what)
{
    m_requests.push_back(std::string(label) + ":" + std::string(what));
}

Result<void> HeadlessRuntime::apply(std::string_view label, WindowRequest request)
{
    std::unique_lock lock(m_mutex);
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        return no_window(label);
    Window& window = found->second;
    log(label, request_name(request));
    switch (request) {
    case WindowRequest::Show:
        window.visible = true;
        break;
    case WindowRequest::Hide:
        window.visible = false;
        break;
    case WindowRequest::Focus:
        window.focused = true;
        break;
    case WindowRequest::Minimize:
        window.minimized = true;
        break;
    case WindowRequest::Unminimize:
        window.minimized = false;
        break;
    case WindowRequest::Maximize:
        window.maximized = true;
        break;
    case WindowRequest::Unmaximize:
        window.maximized = false;
        break;
    case WindowRequest::StartMoveDrag:
        break;
    case WindowRequest::Close: {
        // Like the real window: the close is asked of the listeners first.
        WindowEvent event { std::string(label), WindowEvent::Kind::CloseRequested };
        lock.unlock();
        if (m_events.window_event)
            m_events.window_event(event);
        if (event.prevent_close)
            return {};
        lock.lock();
        m_windows.erase(std::string(label));
        bool const last = m_windows.empty();
        lock.unlock();
        WindowEvent destroyed { std::string(label), WindowEvent::Kind::Destroyed };
        if (m_events.window_event)
            m_events.window_event(destroyed);
        if (last)
            request_exit(0);
        break;
    }
    }
    return {};
}

Result<void> HeadlessRuntime::start_resize_drag(std::string_view label, ResizeDirection direction)
{
    std::lock_guard lock(m_mutex);
    if (!m_windows.contains(label))
        return no_window(label);
    log(label, "start-resize-drag-" + std::string(direction_name(direction)));
    return {};
}

Result<bool> HeadlessRuntime::query(std::string_view label, WindowQuery query)
{
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        return no_window(label);
    switch (query) {
    case WindowQuery::IsMaximized:
        return found->second.maximized;
    case WindowQuery::IsMinimized:
        return found->second.minimized;
    case WindowQuery::IsVisible:
        return found->second.visible;
    }
    return false;
}

std::optional<std::string> HeadlessRuntime::page_url(std::string_view webview_label) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(webview_label);
    if (found == m_windows.end() || found->second.page_url.empty())
        return std::nullopt;
    return found->second.page_url;
}

void HeadlessRuntime::emit(std::string_view window_label, std::string_view event, std::string_view payload_json)
{
    std::lock_guard lock(m_mutex);
    if (m_windows.contains(window_label))
        m_emitted.push_back({ std::string(window_label), std::string(event), std::string(payload_json) });
}

std::optional<HeadlessRuntime::Window> HeadlessRuntime::window(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> HeadlessRuntime::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<HeadlessRuntime::Emitted> HeadlessRuntime::emitted() const
{
    std::lock_guard lock(m_mutex);
    return m_emitted;
}

std::optional<int> HeadlessRuntime::exit_code() const
{
    std::lock_guard lock(m_mutex);
    return m_exit_code;
}

void HeadlessRuntime::navigate(std::string_view label, std::string url)
{
    post([this, name = std::string(label), url = std::move(url)] {
        std::function<bool(std::string const&)> rule;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_windows.find(name);
            if (found == m_windows.end())
                return;
            rule = found->second.config.allow_navigation;
        }
        if (rule && !rule(url))
            return;
        std::lock_guard lock(m_mutex);
        if (auto found = m_windows.find(name); found != m_windows.end())
            found->second.page_url = url;
    });
}

std::future<HeadlessRuntime::Reply> HeadlessRuntime::call(CallOrigin origin, std::string message)
{
    auto reply = std::make_shared<std::promise<Reply>>();
    auto answer = reply->get_future();
    post([this, reply, origin = std::move(origin), message = std::move(message)] {
        Responder responder(*this, [reply](bool resolved, std::string const& text) {
            reply->set_value({ resolved, text });
        });
        m_events.page_message(origin, message, std::move(responder));
    });
    return answer;
}

void HeadlessRuntime::fire(WindowEvent event)
{
    post([this, event = std::move(event)]() mutable {
        if (m_events.window_event)
            m_events.window_event(event);
    });
}

}
