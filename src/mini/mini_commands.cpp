/*
 * Defines the assistant's command table and the handlers it binds. Each row names a command, how
 * it runs, the caller check and a binding of its arguments and managed states. The handlers
 * forward to the panel, placement, menu, link and settings modules and turn the results into
 * replies, either null or the serialized state. The two asynchronous rows do their work on the
 * blocking pool and reply with the state that work produced.
 */
#include "mini/mini_commands.h"

#include "commands/command_reply.h"
#include "common/window_labels.h"
#include "desktop/main_window.h"
#include "mini/assistant_menu.h"
#include "mini/mini_caller.h"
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

    using namespace commands;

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
        // Any exception from running the task is reported as the command's own lost text, so the
        // reply never carries the exception's message.
        try {
            return state_reply(app.tasks().run_blocking(std::move(work)));
        } catch (...) {
            return Error(lost_text);
        }
    }

    Result<void> start_ball_drag(shell::App& app, std::string_view window_label)
    {
        if (window_label != mini_ball_label)
            return Error(only_ball_drags_text);
        // An open panel is closed first, and the drag is refused if closing fails, so no drag
        // starts while the panel is still open.
        if (snapshot_mini_state(app).panel_open) {
            if (auto closed = close_mini_panel(app); !closed)
                return closed.error();
        }
        return shell::carry_out_window(app.runtime(), mini_ball_label, shell::WindowRequest::StartMoveDrag);
    }

    CommandReply get_state(CommandContext const& context, Runtime& runtime)
    {
        bool const ball = context.origin.window_label == mini_ball_label;
        // Records which page has asked for the state: the ball sets bit 1, and the panel or the
        // card sets bit 2. The bits only accumulate, so a repeated call from the same page changes
        // nothing.
        runtime.ready_pages.fetch_or(ball ? ball_page_ready : other_page_ready);
        return records::mini::serialize_mini_state(snapshot_mini_state(runtime));
    }

    CommandReply quit(CommandContext const& context)
    {
        quit_application(context.app);
        return reply_null({});
    }

    CommandReply start_drag(CommandContext const& context)
    {
        return reply_null(start_ball_drag(context.app, context.origin.window_label));
    }

    // Passes true, where the set-up's initial placement passes false.
    CommandReply snap_ball(CommandContext const& context) { return reply_null(place_mini_ball(context.app, true)); }

    CommandReply open_panel(CommandContext const& context, std::optional<std::string> const& view)
    {
        return state_reply(open_mini_panel(context.app, view));
    }

    CommandReply close_panel(CommandContext const& context) { return state_reply(close_mini_panel(context.app)); }

    CommandReply toggle_panel(CommandContext const& context, std::optional<std::string> const& view)
    {
        return state_reply(toggle_mini_panel(context.app, view));
    }

    CommandReply show_menu(CommandContext const& context)
    {
        return reply_null(show_assistant_menu(context.app, context.origin.window_label));
    }

    CommandReply open_site_link(CommandContext const&, std::string const& url, opener::UrlOpener& url_opener)
    {
        return reply_null(open_mini_site_link(url_opener, url));
    }

    CommandReply update_settings(CommandContext const& context, records::mini::SettingsPatch const& patch)
    {
        // run_blocking returns the work's result, so this call waits for it, and the context and
        // patch captured by reference stay valid throughout.
        return state_from_blocking_pool(
            context.app, settings_update_lost_text, [&] { return apply_mini_settings_patch(context.app, patch); });
    }

    CommandReply record_shortcut(CommandContext const& context, bool recording)
    {
        // The ball and the card pass the caller check but are refused here, because only the panel
        // may start or stop recording.
        if (context.origin.window_label != mini_panel_label)
            return Error(only_panel_records_text);
        return state_from_blocking_pool(
            context.app, recording_lost_text, [&] { return set_shortcut_recording(context.app, recording); });
    }

    // An optional string argument, so a missing or null view reaches the handlers as none.
    constexpr auto view = arg<std::optional<std::string>>("view");

    // get_state also receives the Runtime state and open_site_link the UrlOpener state, bound
    // under the names given here.
    constexpr CommandEntry rows[] = {
        { "mini_get_state", Runs::Sync, require_mini_caller, bind<&get_state>(state<Runtime>("runtime")) },
        { "mini_quit", Runs::Sync, require_mini_caller, bind<&quit>() },
        { "mini_start_drag", Runs::Sync, require_mini_caller, bind<&start_drag>() },
        { "mini_snap_ball", Runs::Sync, require_mini_caller, bind<&snap_ball>() },
        { "mini_open_panel", Runs::Sync, require_mini_caller, bind<&open_panel>(view) },
        { "mini_close_panel", Runs::Sync, require_mini_caller, bind<&close_panel>() },
        { "mini_toggle_panel", Runs::Sync, require_mini_caller, bind<&toggle_panel>(view) },
        { "mini_show_menu", Runs::Sync, require_mini_caller, bind<&show_menu>() },
        { "mini_open_external", Runs::Sync, require_mini_caller,
            bind<&open_site_link>(arg<std::string>("url"), state<opener::UrlOpener>("opener")) },
        { "mini_update_settings", Runs::Async, require_mini_caller,
            bind<&update_settings>(arg<records::mini::SettingsPatch>("patch")) },
        { "mini_set_shortcut_recording", Runs::Async, require_mini_caller,
            bind<&record_shortcut>(arg<bool>("recording")) },
    };

}

std::span<commands::CommandEntry const> mini_commands() { return rows; }

}
