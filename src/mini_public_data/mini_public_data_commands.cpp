#include "mini_public_data/mini_public_data_commands.h"

#include "commands/command_reply.h"
#include "common/window_labels.h"
#include "mini_public_data/public_data.h"
#include "mini_public_data/public_fetch.h"
#include "platform/shell/window_requests.h"

namespace kavrion::mini_public_data {

namespace {

    using commands::BoundCommand;
    using commands::CommandContext;
    using commands::CommandReply;

    constexpr std::string_view data_parameter = "publicData";

    bool panel_shown(CommandContext const& context, PublicData const& data)
    {
        if (!data.panel_open || !data.panel_open(context.app))
            return false;
        auto const visible
            = shell::ask_window(context.app.runtime(), context.origin.window_label, shell::WindowQuery::IsVisible);
        return visible && *visible;
    }

    CommandReply fetch_for_panel(CommandContext const& context, PublicData const& data, std::string const& path)
    {
        if (context.origin.window_label != mini_panel_label || !parse_public_data_path(path))
            return Error(std::string(address_refused_text));
        auto const cancel = subscribe_public_cancel(data);
        if (!panel_shown(context, data))
            return Error(std::string(request_cancelled_text));
        auto const fetched = race_fetch_with_cancel<Result<records::JsonValue>>(
            [&](tasks::ChangeCounter::Watcher const& watcher) {
                return fetch_public_lineup_json(*data.client, path, watcher);
            },
            cancel);
        if (!fetched)
            return Error(std::string(request_cancelled_text));
        if (!*fetched)
            return fetched->error();
        return CommandReply((*fetched)->dump());
    }

}

Result<BoundCommand> read_fetch_public_json(commands::CommandCall const& call)
{
    auto path = call.argument<std::string>(0);
    if (!path)
        return path.error();
    auto data = call.state<PublicData>(data_parameter);
    if (!data)
        return data.error();
    return BoundCommand([path = std::move(*path), data = std::move(*data)](
                            CommandContext const& context) { return fetch_for_panel(context, *data, path); });
}

Result<BoundCommand> read_cancel_public_requests(commands::CommandCall const& call)
{
    auto data = call.state<PublicData>(data_parameter);
    if (!data)
        return data.error();
    return BoundCommand([data = std::move(*data)](CommandContext const&) {
        signal_public_cancel(*data);
        return commands::reply_null({});
    });
}

}
