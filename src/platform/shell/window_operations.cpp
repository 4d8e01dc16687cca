/*
 * Runs each window, menu and window-system operation on the main thread through result_on_main or
 * answer_on_main and hands the Runtime's own outcome back to the caller. Each lambda copies the
 * label into an owned std::string before the work crosses to the main thread. The Runtime is
 * captured by reference, so it must outlive every operation started here.
 */
#include "platform/shell/window_operations.h"

#include "platform/shell/on_main.h"

namespace kavrion::shell {

Result<void> carry_out_window(Runtime& runtime, std::string_view label, WindowRequest request)
{
    return result_on_main<void>(
        runtime, [&runtime, name = std::string(label), request] { return runtime.apply(name, request); });
}

Result<void> destroy_window(Runtime& runtime, std::string_view label)
{
    return result_on_main<void>(
        runtime, [&runtime, name = std::string(label)] { return runtime.destroy_window(name); });
}

Result<WindowGeometry> window_geometry(Runtime& runtime, std::string_view label)
{
    return result_on_main<WindowGeometry>(
        runtime, [&runtime, name = std::string(label)] { return runtime.geometry(name); });
}

Result<void> move_window(Runtime& runtime, std::string_view label, ScreenPoint outer_position)
{
    return result_on_main<void>(
        runtime, [&runtime, name = std::string(label), outer_position] { return runtime.move(name, outer_position); });
}

Result<void> resize_window(Runtime& runtime, std::string_view label, ScreenSize inner_size)
{
    return result_on_main<void>(
        runtime, [&runtime, name = std::string(label), inner_size] { return runtime.resize(name, inner_size); });
}

Result<void> style_window(Runtime& runtime, std::string_view label, WindowStyle const& style)
{
    return result_on_main<void>(
        runtime, [&runtime, name = std::string(label), style] { return runtime.restyle(name, style); });
}

Result<WindowStyleFlags> window_style_flags(Runtime& runtime, std::string_view label)
{
    return result_on_main<WindowStyleFlags>(
        runtime, [&runtime, name = std::string(label)] { return runtime.style_flags(name); });
}

Result<void> follow_window_placement(Runtime& runtime, std::string_view label)
{
    return result_on_main<void>(
        runtime, [&runtime, name = std::string(label)] { return runtime.follow_placement(name); });
}

Result<void> sync_with_window_system(Runtime& runtime)
{
    // sync_with_window_system gives back nothing, so the lambda returns an empty Result<void> to
    // match what result_on_main expects.
    return result_on_main<void>(runtime, [&runtime] {
        runtime.sync_with_window_system();
        return Result<void>();
    });
}

std::optional<std::string> foreground_window(Runtime& runtime)
{
    // answer_on_main gives an empty optional when the loop did not answer. value_or(nullopt) folds
    // that case into the same none that means no application window holds the focus.
    return answer_on_main<std::optional<std::string>>(runtime, [&runtime] {
        return runtime.foreground_window();
    }).value_or(std::nullopt);
}

Result<MenuId> create_menu(Runtime& runtime, std::vector<MenuItem> items)
{
    // Runtime::create_menu returns a plain MenuId. It is wrapped in a Result here so it goes
    // through result_on_main like the other operations, and the items are moved into the lambda
    // rather than copied.
    return result_on_main<MenuId>(
        runtime, [&runtime, items = std::move(items)] { return Result<MenuId>(runtime.create_menu(items)); });
}

Result<void> popup_menu(Runtime& runtime, MenuId menu, std::string_view label)
{
    return result_on_main<void>(
        runtime, [&runtime, menu, name = std::string(label)] { return runtime.popup_menu(menu, name); });
}

}
