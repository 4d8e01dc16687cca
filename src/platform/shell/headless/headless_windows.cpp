// The headless runtime's window geometry, styles, focus and menus: plain records, logged requests.

#include "platform/shell/headless/headless_runtime.h"

#include <utility>

namespace kavrion::shell {

// The caller holds m_mutex; an entry reads like "main:move 10 20".
void HeadlessRuntime::log(std::string_view label, std::string const& what)
{
    m_requests.push_back(std::string(label) + ":" + what);
}

// Callers release m_mutex first, because the event goes out through window_event.
void HeadlessRuntime::report(std::string const& label, WindowEvent::Kind kind)
{
    WindowEvent event { label, kind };
    window_event(event);
}

WindowGeometry HeadlessRuntime::read_geometry(std::string_view label)
{
    std::lock_guard lock(m_mutex);
    Window const& window = m_windows.find(label)->second;
    // No frame is drawn, so the outer rectangle is the position with the inner size.
    return { { window.position, window.size }, window.size, window.scale };
}

void HeadlessRuntime::move_outer(std::string_view label, ScreenPoint position)
{
    std::lock_guard lock(m_mutex);
    // The label must name an open window; the move is logged after the record changes.
    m_windows.find(label)->second.position = position;
    log(label, "move " + std::to_string(position.x) + " " + std::to_string(position.y));
}

void HeadlessRuntime::resize_inner(std::string_view label, ScreenSize size)
{
    std::lock_guard lock(m_mutex);
    m_windows.find(label)->second.size = size;
    log(label, "resize " + std::to_string(size.width) + " " + std::to_string(size.height));
}

void HeadlessRuntime::apply_style(std::string_view label, WindowStyle const& style)
{
    std::lock_guard lock(m_mutex);
    Window& window = m_windows.find(label)->second;
    // Only these three flags are copied; the record's other style fields stay as they were at
    // open.
    window.style.no_activate = style.no_activate;
    window.style.tool_window = style.tool_window;
    window.style.topmost = style.topmost;
    log(label, "style");
}

WindowStyleFlags HeadlessRuntime::read_style_flags(std::string_view label)
{
    std::lock_guard lock(m_mutex);
    WindowStyle const& style = m_windows.find(label)->second.style;
    return { .no_activate = style.no_activate, .tool_window = style.tool_window, .topmost = style.topmost };
}

std::optional<std::string> HeadlessRuntime::focused_window()
{
    std::lock_guard lock(m_mutex);
    // m_foreground may name a window that has since closed, as forget leaves it set, so only an
    // open window is returned.
    if (m_foreground && m_windows.contains(*m_foreground))
        return m_foreground;
    return std::nullopt;
}

void HeadlessRuntime::round_trip()
{
    std::lock_guard lock(m_mutex);
    // Logged without a label.
    m_requests.emplace_back("sync");
}

bool HeadlessRuntime::let_engine_end(std::chrono::milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_requests.emplace_back("end-web-engine");
    // The limit is ignored and the engine is reported as ended at once.
    return true;
}

Result<void> HeadlessRuntime::watch_placement(std::string_view label)
{
    std::lock_guard lock(m_mutex);
    // A refused label fails without touching the record.
    if (m_refused_placement.contains(label))
        return Error("the window cannot follow its placement");
    // From now on, the window is told of move-drag ends and display changes.
    m_windows.find(label)->second.follows_placement = true;
    return {};
}

void HeadlessRuntime::build_menu(MenuId, std::vector<MenuItem> const& items)
{
    std::lock_guard lock(m_mutex);
    // The menu id is ignored; menus are kept in the order built.
    m_menus.push_back(items);
}

Result<void> HeadlessRuntime::show_menu(MenuId menu, std::string_view label)
{
    std::lock_guard lock(m_mutex);
    // There is no window lookup, so this succeeds even for an unknown label.
    log(label, "popup-menu " + std::to_string(menu));
    return {};
}

void HeadlessRuntime::set_foreground(std::optional<std::string> label)
{
    post([this, label = std::move(label)] {
        std::optional<std::string> previous;
        {
            std::lock_guard lock(m_mutex);
            // The foreground moves even to a label with no window, so focused_window returns it if
            // a window of that label opens later.
            previous = std::exchange(m_foreground, label);
        }
        // Setting the same holder again reports nothing.
        if (previous == label)
            return;
        // The old holder hears Unfocused before the new one hears Focused; windows already gone
        // are skipped.
        if (previous && has_window(*previous))
            report(*previous, WindowEvent::Kind::Unfocused);
        if (label && has_window(*label))
            report(*label, WindowEvent::Kind::Focused);
    });
}

void HeadlessRuntime::end_move_drag(std::string_view label, ScreenPoint dropped_at)
{
    post([this, name = std::string(label), dropped_at] {
        bool follows = false;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_windows.find(name);
            if (found == m_windows.end())
                return;
            // The position changes whether or not the window follows its placement; only the event
            // depends on that.
            found->second.position = dropped_at;
            follows = found->second.follows_placement;
        }
        if (follows)
            report(name, WindowEvent::Kind::MoveDragEnded);
    });
}

void HeadlessRuntime::change_displays()
{
    post([this] {
        std::vector<std::string> following;
        {
            std::lock_guard lock(m_mutex);
            // Labels are collected under the lock and reported after it is released.
            for (auto const& [label, window] : m_windows) {
                if (window.follows_placement)
                    following.push_back(label);
            }
        }
        for (auto const& label : following)
            report(label, WindowEvent::Kind::DisplaysChanged);
    });
}

int HeadlessRuntime::windows_opened(std::string_view label) const
{
    std::lock_guard lock(m_mutex);
    auto const found = m_opened.find(label);
    // Zero for a label never opened; each reopening of the same label counts again.
    return found == m_opened.end() ? 0 : found->second;
}

void HeadlessRuntime::refuse_placement(std::string_view label, bool refused)
{
    std::lock_guard lock(m_mutex);
    // Windows that already follow their placement keep doing so; only later watch_placement calls
    // are refused.
    if (refused)
        m_refused_placement.emplace(label);
    else
        m_refused_placement.erase(std::string(label));
}

std::vector<std::vector<MenuItem>> HeadlessRuntime::menus() const
{
    std::lock_guard lock(m_mutex);
    return m_menus;
}

}
