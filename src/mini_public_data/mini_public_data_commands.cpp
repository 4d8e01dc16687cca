/*
 * Defines the two panel commands over the registered PublicData state. fetch_public_json checks
 * the caller's window label and the path, takes a cancel watcher, and requires the panel to be
 * open and its window visible. It then runs the fetch raced against that watcher and replies with
 * the JSON serialised as text. cancel_public_requests raises the same cancel counter, so a fetch
 * in flight answers request_cancelled_text.
 */
#include "mini_public_data/mini_public_data_commands.h"

#include "commands/command_reply.h"
#include "common/window_labels.h"
#include "mini/mini_caller.h"
#include "mini_public_data/public_data.h"
#include "mini_public_data/public_fetch.h"
#include "platform/shell/window_requests.h"

namespace kavrion::mini_public_data {

namespace {

    using namespace commands;

    bool panel_shown(CommandContext const& context, PublicData const& data)
    {
        // A missing panel check counts as closed. The shell is then asked whether the calling
        // window is visible, and an empty answer counts as hidden.
        if (!data.panel_open || !data.panel_open(context.app))
            return false;
        auto const visible
            = shell::ask_window(context.app.runtime(), context.origin.window_label, shell::WindowQuery::IsVisible);
        return visible && *visible;
    }

    CommandReply fetch_for_panel(CommandContext const& context, std::string const& path, PublicData const& data)
    {
        if (context.origin.window_label != mini_panel_label || !parse_public_data_path(path))
            return Error(address_refused_text);
        // The watcher is taken before the visibility check, so the fetch is tied to cancels from
        // this point on.
        auto const cancel = subscribe_public_cancel(data);
        if (!panel_shown(context, data))
            return Error(request_cancelled_text);
        auto const fetched = race_fetch_with_cancel<Result<records::JsonValue>>(
            [&](tasks::ChangeCounter::Watcher const& watcher) {
                return fetch_public_lineup_json(*data.client, path, watcher);
            },
            cancel);
        // Empty means the watcher completed before or after the fetch; either way the reply is the
        // cancel text, even when the fetch itself succeeded.
        if (!fetched)
            return Error(request_cancelled_text);
        if (!*fetched)
            return fetched->error();
        // The reply carries the JSON value serialised by dump.
        return CommandReply((*fetched)->dump());
    }

    CommandReply cancel_requests(CommandContext const&, PublicData& data)
    {
        signal_public_cancel(data);
        return reply_null({});
    }

    constexpr auto public_data = state<PublicData>("publicData");

    // Both commands require a mini caller. Only the fetch also requires the panel's window label,
    // which fetch_for_panel checks.
    constexpr CommandEntry rows[] = {
        { "fetch_public_json", Runs::Async, mini::require_mini_caller,
            bind<&fetch_for_panel>(arg<std::string>("path"), public_data) },
        { "cancel_public_requests", Runs::Sync, mini::require_mini_caller, bind<&cancel_requests>(public_data) },
    };

}

std::span<commands::CommandEntry const> mini_public_data_commands() { return rows; }

}
