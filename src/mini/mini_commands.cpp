#include "mini/mini_commands.h"

#include "commands/command_reply.h"
#include "common/window_labels.h"
#include "desktop/main_window.h"
#include "mini/assistant_menu.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/panel.h"
#include "mini/placement.h"
#include "mini/settings_update.h"
#include "mini/site_links.h"
#include "mini/summon_hotkey.h"
#include "platform/opener/url_opener.h"
#include "platform/shell/window_operations.h"

namespace kavrion::mini {

namespace {

    using commands::BoundCommand;
    using commands::CommandCall;
    using commands::CommandContext;
    using commands::CommandReply;

    CommandReply state_reply(Result<records::mini::MiniState> const& state)
    {
        if (!state)
            return state.error();
        return records::mini::serialize_mini_state(*state);
    }

    // The state from work on the blocking pool, or the command's text when the task is lost.
    template<typename Work>
    CommandReply state_from_blocking_pool(shell::App& app, std::string_view lost_text, Work work)
    {
        try {
            return state_reply(app.tasks().run_blocking(std::move(work)));
        } catch (...) {
            return Error(std::string(lost_text));
        }
    }

    Result<void> start_ball_drag(shell::App& app, std::string_view window_label)
    {
        if (window_label != mini_ball_label)
            return Error(std::string(only_ball_drags_text));
        if (snapshot_mini_state(app).panel_open) {
            if (auto closed = close_mini_panel(app); !closed)
                return closed.error();
        }
        return shell::carry_out_window(app.runtime(), mini_ball_label, shell::WindowRequest::StartMoveDrag);
    }

}

Result<BoundCommand> read_mini_get_state(CommandCall const& call)
{
    auto runtime = call.state<Runtime>("runtime");
    if (!runtime)
        return runtime.error();
    return BoundCommand([runtime = std::move(*runtime)](CommandContext const& context) -> CommandReply {
        bool const ball = context.origin.window_label == mini_ball_label;
        runtime->ready_pages.fetch_or(ball ? ball_page_ready : other_page_ready);
        return records::mini::serialize_mini_state(snapshot_mini_state(*runtime));
    });
}

Result<BoundCommand> read_mini_quit(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) {
        quit_application(context.app);
        return commands::reply_null({});
    });
}

Result<BoundCommand> read_mini_start_drag(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) {
        return commands::reply_null(start_ball_drag(context.app, context.origin.window_label));
    });
}

Result<BoundCommand> read_mini_snap_ball(CommandCall const&)
{
    return BoundCommand(
        [](CommandContext const& context) { return commands::reply_null(place_mini_ball(context.app, true)); });
}

Result<BoundCommand> read_mini_close_panel(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) { return state_reply(close_mini_panel(context.app)); });
}

Result<BoundCommand> read_mini_show_menu(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) {
        return commands::reply_null(show_assistant_menu(context.app, context.origin.window_label));
    });
}

Result<BoundCommand> read_mini_open_panel(CommandCall const& call)
{
    auto view = call.argument<std::optional<std::string>>(0);
    if (!view)
        return view.error();
    return BoundCommand([view = std::move(*view)](
                            CommandContext const& context) { return state_reply(open_mini_panel(context.app, view)); });
}

Result<BoundCommand> read_mini_toggle_panel(CommandCall const& call)
{
    auto view = call.argument<std::optional<std::string>>(0);
    if (!view)
        return view.error();
    return BoundCommand([view = std::move(*view)](CommandContext const& context) {
        return state_reply(toggle_mini_panel(context.app, view));
    });
}

Result<BoundCommand> read_mini_open_external(CommandCall const& call)
{
    auto url = call.argument<std::string>(0);
    if (!url)
        return url.error();
    auto url_opener = call.state<opener::UrlOpener>("opener");
    if (!url_opener)
        return url_opener.error();
    return BoundCommand([url = std::move(*url), url_opener = std::move(*url_opener)](CommandContext const&) {
        return commands::reply_null(open_mini_site_link(*url_opener, url));
    });
}

Result<BoundCommand> read_mini_update_settings(CommandCall const& call)
{
    auto patch = call.argument<records::mini::SettingsPatch>(0);
    if (!patch)
        return patch.error();
    return BoundCommand([patch = std::move(*patch)](CommandContext const& context) {
        return state_from_blocking_pool(
            context.app, settings_update_lost_text, [&] { return apply_mini_settings_patch(context.app, patch); });
    });
}

Result<BoundCommand> read_mini_set_shortcut_recording(CommandCall const& call)
{
    auto recording = call.argument<bool>(0);
    if (!recording)
        return recording.error();
    return BoundCommand([recording = *recording](CommandContext const& context) -> CommandReply {
        if (context.origin.window_label != mini_panel_label)
            return Error(std::string(only_panel_records_text));
        return state_from_blocking_pool(
            context.app, recording_lost_text, [&] { return set_shortcut_recording(context.app, recording); });
    });
}

}
