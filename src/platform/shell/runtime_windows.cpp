// The runtime's window geometry, styles, focus and menus: the rules both backends share.

#include "platform/shell/runtime.h"

#include <algorithm>

namespace kavrion::shell {

Result<WindowGeometry> Runtime::geometry(std::string_view label)
{
    // Each entry point checks the label against m_windows first, so the backend's primitives only
    // ever see open windows, as runtime.h requires of them.
    if (!has_window(label))
        return no_window_error(label);
    return read_geometry(label);
}

Result<void> Runtime::move(std::string_view label, ScreenPoint outer_position)
{
    if (!has_window(label))
        return no_window_error(label);
    move_outer(label, outer_position);
    return {};
}

// A window keeps at least one pixel each way, as the window system requires.
Result<void> Runtime::resize(std::string_view label, ScreenSize inner_size)
{
    if (!has_window(label))
        return no_window_error(label);
    // A zero side becomes 1: a request of 0×300 reaches the backend as 1×300.
    resize_inner(label, { std::max(inner_size.width, 1u), std::max(inner_size.height, 1u) });
    return {};
}

Result<void> Runtime::restyle(std::string_view label, WindowStyle const& style)
{
    if (!has_window(label))
        return no_window_error(label);
    apply_style(label, style);
    return {};
}

Result<WindowStyleFlags> Runtime::style_flags(std::string_view label)
{
    if (!has_window(label))
        return no_window_error(label);
    WindowStyleFlags flags = read_style_flags(label);
    // Foreground is set here rather than by the backend; an empty optional compares unequal, so it
    // is false while no window of the application holds the focus.
    flags.foreground = foreground_window() == label;
    return flags;
}

std::optional<std::string> Runtime::foreground_window()
{
    auto label = focused_window();
    // A focused label missing from m_windows is reported as none, so callers never get a window
    // they could not act on.
    if (label && !has_window(*label))
        return std::nullopt;
    return label;
}

Result<void> Runtime::follow_placement(std::string_view label)
{
    if (!has_window(label))
        return no_window_error(label);
    return watch_placement(label);
}

MenuId Runtime::create_menu(std::vector<MenuItem> const& items)
{
    // Identifiers start at 1 and are never reused, so the third menu made gets 3 and 0 is never
    // valid.
    MenuId const menu = ++m_menus;
    build_menu(menu, items);
    return menu;
}

Result<void> Runtime::popup_menu(MenuId menu, std::string_view label)
{
    // Menus are never removed, so every identifier from 1 to m_menus exists.
    if (menu == 0 || menu > m_menus)
        return Error("menu " + std::to_string(menu) + " not found");
    if (!has_window(label))
        return no_window_error(label);
    return show_menu(menu, label);
}

void Runtime::menu_chosen(std::string_view item_id)
{
    if (m_events.menu_event)
        m_events.menu_event(item_id);
}

}
