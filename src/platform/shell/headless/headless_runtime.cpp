/*
 * Keeps the display-free runtime's windows as records in m_windows, keyed by label and guarded by
 * m_mutex. Window requests are carried out by changing those records and logging
 * "<label>:<request>" entries. The event loop in run_loop sleeps until wake sets a flag, then
 * drains the main queue with the lock released. Navigation and page calls are posted to that
 * queue, so their effects happen on the loop thread. A close asks listeners first; forget removes
 * the record and then tells the child views and the window listeners.
 */
#include "platform/shell/headless/headless_runtime.h"

#include "platform/shell/headless/page_text.h"

#include <iterator>

namespace kavrion::shell {

namespace {

    std::string_view request_name(WindowRequest request)
    {
        // Indexed by the request's enum value, so the names must follow the enum's order.
        static constexpr std::string_view names[]
            = { "show", "hide", "focus", "minimize", "unminimize", "maximize", "unmaximize", "enter-fullscreen",
                  "leave-fullscreen", "close", "start-move-drag", "show-without-activation", "focus-page" };
        // The build fails when the count of names differs from the count of values up to
        // FocusPage.
        static_assert(std::size(names) == static_cast<std::size_t>(WindowRequest::FocusPage) + 1);
        return names[static_cast<std::size_t>(request)];
    }

    std::string_view direction_name(ResizeDirection direction)
    {
        // Same scheme for resize directions, giving names such as "ne" in "start-resize-drag-ne".
        static constexpr std::string_view names[] = { "n", "s", "e", "w", "ne", "nw", "se", "sw" };
        static_assert(std::size(names) == static_cast<std::size_t>(ResizeDirection::SouthWest) + 1);
        return names[static_cast<std::size_t>(direction)];
    }

}

HeadlessRuntime::HeadlessRuntime() { attach_child_views(m_views); }

bool HeadlessRuntime::is_main_thread() const
{
    // Read under the lock because run_loop writes m_main_thread from another thread.
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() == m_main_thread;
}

void HeadlessRuntime::wake()
{
    std::lock_guard lock(m_mutex);
    // The flag keeps a wake that arrives while the loop is draining, so the wait returns at once;
    // several wakes before then fold into one drain.
    m_wake_pending = true;
    m_woken.notify_one();
}

void HeadlessRuntime::run_loop()
{
    std::unique_lock lock(m_mutex);
    // From here on, only this thread counts as main.
    m_main_thread = std::this_thread::get_id();
    for (bool running = true; running;) {
        m_woken.wait(lock, [&] { return m_wake_pending; });
        // Cleared before draining, so a wake posted during the drain causes another pass.
        m_wake_pending = false;
        // Released during the drain so that posted tasks and other threads can take m_mutex.
        lock.unlock();
        running = drain_main_queue();
        lock.lock();
    }
    // A default id matches no thread, so is_main_thread is false once the loop has ended.
    m_main_thread = {};
}

void HeadlessRuntime::open_window(WindowConfig const& config, std::string const& address)
{
    std::lock_guard lock(m_mutex);
    // page_url starts as the given address, and the pixel size is cast from the config's inner
    // size.
    Window window { config, address, config.visible };
    window.size
        = { static_cast<std::uint32_t>(config.inner_size.width), static_cast<std::uint32_t>(config.inner_size.height) };
    window.style = config.style;
    // emplace keeps an existing record of the same label, while the count below grows anyway.
    m_windows.emplace(config.label, std::move(window));
    ++m_opened[config.label];
}

void HeadlessRuntime::carry_out(std::string_view label, WindowRequest request)
{
    {
        std::lock_guard lock(m_mutex);
        // Logged before the record is looked up; the label must name an open window.
        log(label, std::string(request_name(request)));
        Window& window = m_windows.find(label)->second;
        switch (request) {
        case WindowRequest::Show:
            window.visible = true;
            break;
        case WindowRequest::Hide:
            window.visible = false;
            break;
        case WindowRequest::Focus:
        case WindowRequest::FocusPage:
            // A window styled not to activate stays unfocused and does not become the foreground;
            // no Focused event is reported either way.
            if (!window.style.no_activate) {
                window.focused = true;
                m_foreground = std::string(label);
            }
            break;
        case WindowRequest::ShowWithoutActivation:
            window.visible = true;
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
        case WindowRequest::EnterFullscreen:
            window.fullscreen = true;
            break;
        case WindowRequest::LeaveFullscreen:
            window.fullscreen = false;
            break;
        // Close and move drags change no field; a close continues below.
        case WindowRequest::Close:
        case WindowRequest::StartMoveDrag:
            break;
        }
    }
    // Done after the lock is released, because forget takes m_mutex again and a std::mutex held
    // here would deadlock.
    if (request == WindowRequest::Close)
        close(label);
}

// Like the real window: the close is asked of the listeners first.
void HeadlessRuntime::close(std::string_view label)
{
    // A listener answering false keeps the window and its record.
    if (close_requested(std::string(label)))
        forget(label);
}

void HeadlessRuntime::tear_down(std::string_view label)
{
    {
        std::lock_guard lock(m_mutex);
        log(label, "destroy");
    }
    // Unlike close, no listener is asked.
    forget(label);
}

void HeadlessRuntime::forget(std::string_view label)
{
    // Copied first, so the name outlives the erase even if label views the erased key.
    std::string const name(label);
    {
        std::lock_guard lock(m_mutex);
        m_windows.erase(name);
    }
    // Both notices follow the erase, so listeners already find the window gone.
    m_views.window_closed(name);
    window_destroyed(name);
}

void HeadlessRuntime::begin_resize_drag(std::string_view label, ResizeDirection direction)
{
    std::lock_guard lock(m_mutex);
    // Needs no open window; an entry reads like "main:start-resize-drag-ne".
    m_requests.push_back(std::string(label) + ":start-resize-drag-" + std::string(direction_name(direction)));
}

bool HeadlessRuntime::answer(std::string_view label, WindowQuery query)
{
    std::lock_guard lock(m_mutex);
    Window const& window = m_windows.find(label)->second;
    switch (query) {
    case WindowQuery::IsMaximized:
        return window.maximized;
    case WindowQuery::IsMinimized:
        return window.minimized;
    case WindowQuery::IsFullscreen:
        return window.fullscreen;
    case WindowQuery::IsVisible:
        return window.visible;
    case WindowQuery::HasFocus:
        // Focus is the runtime's foreground label, not the window's focused field, so
        // set_foreground can take it away.
        return m_foreground == label;
    }
    return false;
}

InnerMetrics HeadlessRuntime::read_inner_metrics(std::string_view label)
{
    std::lock_guard lock(m_mutex);
    return m_windows.find(label)->second.metrics;
}

void HeadlessRuntime::set_window(std::string_view label, std::function<void(Window&)> const& change)
{
    std::lock_guard lock(m_mutex);
    // change runs with m_mutex held, so it must not call runtime methods that lock it; an unknown
    // label is ignored.
    if (auto found = m_windows.find(label); found != m_windows.end())
        change(found->second);
}

std::optional<std::string> HeadlessRuntime::committed_address(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    // Returns the address given at open, or the last one that navigate let through.
    return m_windows.find(label)->second.page_url;
}

void HeadlessRuntime::deliver_event(std::string_view label, std::string_view event, std::string_view payload_json)
{
    std::lock_guard lock(m_mutex);
    // Only recorded for tests to read; nothing is dispatched.
    m_emitted.push_back({ std::string(label), std::string(event), std::string(payload_json) });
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

void HeadlessRuntime::navigate(std::string_view label, std::string url)
{
    post([this, name = std::string(label), url = std::move(url)] {
        std::function<bool(std::string const&)> rule;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_windows.find(name);
            if (found == m_windows.end())
                return;
            // The rule is copied so it can run without the lock, in case it calls back into the
            // runtime.
            rule = found->second.config.allow_navigation;
        }
        // An empty rule allows every URL; a refused URL leaves the record untouched.
        if (rule && !rule(url))
            return;
        std::lock_guard lock(m_mutex);
        // Looked up again, as the window may have been forgotten while the rule ran.
        if (auto found = m_windows.find(name); found != m_windows.end())
            found->second.page_url = url;
    });
}

std::future<HeadlessRuntime::Reply> HeadlessRuntime::call(CallOrigin origin, std::string message)
{
    // page_text counts UTF-16 units: a 2-byte, a 3-byte and a 4-byte character give 1 + 1 + 2 = 4
    // units.
    return call(std::move(origin), page_text(std::move(message)));
}

// Like the engine's signal, on the main thread.
std::future<HeadlessRuntime::Reply> HeadlessRuntime::call(CallOrigin origin, PageMessage message)
{
    // Shared so both the posted task and the reply callback can hold the promise. The future
    // becomes ready when receive_call's callback runs on the loop, and that callback may run only
    // once, as a second set_value throws.
    auto reply = std::make_shared<std::promise<Reply>>();
    auto answer = reply->get_future();
    post([this, origin = std::move(origin), message = std::move(message), reply]() mutable {
        receive_call(std::move(origin), message, [reply](Answer const& given) { reply->set_value(given); });
    });
    return answer;
}

}
