/*
 * Turns the action words sent by the main page into requests on the main window, and exposes them
 * as the window_action command for trusted callers only. "ready" is handled before any window
 * check. Every other word needs the main window to exist, and is tried against the resize words,
 * then the plain words, then "maximize".
 */
#include "main/window_commands.h"

#include "commands/command_reply.h"
#include "commands/trusted_caller.h"
#include "common/startup_trace.h"
#include "common/window_labels.h"
#include "desktop/reveal.h"
#include "main/setup.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <array>
#include <utility>

namespace kavrion {

namespace {

    using shell::ResizeDirection;
    using shell::WindowRequest;

    // Matches are exact and case-sensitive; "resize-N" or "resize-n " matches nothing.
    constexpr std::array<std::pair<std::string_view, ResizeDirection>, 8> resize_words { {
        { "resize-n", ResizeDirection::North },
        { "resize-s", ResizeDirection::South },
        { "resize-e", ResizeDirection::East },
        { "resize-w", ResizeDirection::West },
        { "resize-ne", ResizeDirection::NorthEast },
        { "resize-nw", ResizeDirection::NorthWest },
        { "resize-se", ResizeDirection::SouthEast },
        { "resize-sw", ResizeDirection::SouthWest },
    } };

    constexpr std::array<std::pair<std::string_view, WindowRequest>, 3> plain_words { {
        { "drag", WindowRequest::StartMoveDrag },
        { "close", WindowRequest::Close },
        { "minimize", WindowRequest::Minimize },
    } };

    constexpr std::string_view ready_word = "ready";
    constexpr std::string_view maximize_word = "maximize";

    // Works in two steps: the maximized state is queried first and any error is returned as is,
    // then the opposite request is sent. For example, a maximized window gets Unmaximize.
    Result<void> toggle_maximized(shell::Runtime& runtime)
    {
        auto const maximized = shell::ask_window(runtime, main_window_label, shell::WindowQuery::IsMaximized);
        if (!maximized)
            return maximized.error();
        return shell::request_window(
            runtime, main_window_label, *maximized ? WindowRequest::Unmaximize : WindowRequest::Maximize);
    }

}

std::optional<ResizeDirection> parse_resize_direction(std::string_view action)
{
    for (auto const& [word, direction] : resize_words) {
        if (word == action)
            return direction;
    }
    return std::nullopt;
}

Result<void> window_action(shell::App& app, std::string_view action)
{
    // "ready" needs no window check. It marks the trace, calls reveal_main_window_once and queues
    // the assistant's windows, whose failure ends the program rather than this reply.
    if (action == ready_word) {
        startup_trace::mark(startup_trace::Phase::Ready);
        reveal_main_window_once(app);
        open_assistant_windows_soon(app);
        return {};
    }
    auto& runtime = app.runtime();
    // Checked once up front, so every other word, unknown ones included, reports
    // main_window_unavailable_text when the window is missing.
    if (!shell::window_exists(runtime, main_window_label))
        return Error(main_window_unavailable_text);
    if (auto const direction = parse_resize_direction(action))
        return shell::request_resize_drag(runtime, main_window_label, *direction);
    for (auto const& [word, request] : plain_words) {
        if (word == action)
            return shell::request_window(runtime, main_window_label, request);
    }
    if (action == maximize_word)
        return toggle_maximized(runtime);
    return Error(unknown_window_action_text);
}

namespace {

    using namespace commands;

    CommandReply run_window_action(CommandContext const& context, std::string const& action)
    {
        return reply_null(window_action(context.app, action));
    }

    // The single row: the caller must pass require_trusted_caller, and the argument "action" is
    // read as a string and passed to run_window_action.
    constexpr CommandEntry rows[] = {
        { "window_action", Runs::Async, require_trusted_caller, bind<&run_window_action>(arg<std::string>("action")) },
    };

}

std::span<commands::CommandEntry const> window_commands() { return rows; }

}
