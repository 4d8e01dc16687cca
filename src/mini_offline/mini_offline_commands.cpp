#include "mini_offline/mini_offline_commands.h"

#include "common/window_labels.h"
#include "mini_offline/offline_bodies.h"
#include "mini_offline/offline_reading.h"
#include "mini_offline/save_queue.h"
#include "platform/shell/app.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>

namespace kavrion::mini_offline {

namespace {

    using commands::BoundCommand;
    using commands::CommandCall;
    using commands::CommandContext;
    using commands::CommandReply;
    using records::offline::Published;

    using Windows = std::span<std::string_view const>;
    constexpr std::array<std::string_view, 1> panel_only { mini_panel_label };
    constexpr std::array<std::string_view, 2> panel_and_card { mini_panel_label, mini_card_label };

    // The name the store is asked for when it is not registered.
    constexpr std::string_view store_parameter = "offline";

    using StoreWork = std::function<Result<OfflineStatus>(shell::App&, Offline&)>;

    Result<void> allow_window(CommandContext const& context, Windows windows)
    {
        if (std::ranges::find(windows, context.origin.window_label) == windows.end())
            return failure(std::string(window_not_allowed_text));
        return {};
    }

    // The card may only download its own temporary copy again.
    Result<void> allow_save_window(CommandContext const& context, Origin origin)
    {
        auto const& label = context.origin.window_label;
        if (label == mini_card_label && origin != Origin::Card)
            return failure(std::string(card_save_origin_text));
        return allow_window(context, panel_and_card);
    }

    Result<void> check_lineup(std::uint32_t lineup_id)
    {
        if (lineup_id == 0)
            return failure(std::string(invalid_lineup_text));
        return {};
    }

    // The work, and the reply's text when the blocking task is lost instead of answering.
    template<typename Work>
    auto on_blocking_pool(shell::App& app, std::string_view lost_text, Work work) -> std::invoke_result_t<Work>
    {
        try {
            return app.tasks().run_blocking(std::move(work));
        } catch (...) {
            return failure(std::string(lost_text));
        }
    }

    CommandReply status_reply(Result<OfflineStatus> const& status)
    {
        if (!status)
            return status.error();
        return CommandReply(records::offline::write_offline_status(*status));
    }

    // The steps of a command that changes the store, after its arguments were read and its caller
    // checked: the window rule, the value check, then the work on the blocking pool.
    BoundCommand status_command(std::shared_ptr<Offline> offline,
        std::function<Result<void>(CommandContext const&)> window_rule, Result<void> values, StoreWork work)
    {
        return [offline = std::move(offline), window_rule = std::move(window_rule), values = std::move(values),
                   work = std::move(work)](CommandContext const& context) -> CommandReply {
            if (auto allowed = window_rule(context); !allowed)
                return allowed.error();
            if (!values)
                return values.error();
            return status_reply(
                on_blocking_pool(context.app, operation_lost_text, [&] { return work(context.app, *offline); }));
        };
    }

    std::function<Result<void>(CommandContext const&)> only(Windows windows)
    {
        return [windows](CommandContext const& context) { return allow_window(context, windows); };
    }

    // A command on one lineup, from the panel alone.
    Result<BoundCommand> read_panel_lineup_command(
        CommandCall const& call, Result<OfflineStatus> (*body)(shell::App&, Offline&, std::uint32_t))
    {
        auto offline = call.state<Offline>(store_parameter);
        if (!offline)
            return offline.error();
        auto const lineup_id = call.argument<std::uint32_t>(0);
        if (!lineup_id)
            return lineup_id.error();
        return status_command(std::move(*offline), only(panel_only), check_lineup(*lineup_id),
            [body, id = *lineup_id](shell::App& app, Offline& store) { return body(app, store, id); });
    }

    // A command without arguments, from the panel alone.
    Result<BoundCommand> read_panel_command(
        CommandCall const& call, Result<OfflineStatus> (*body)(shell::App&, Offline&))
    {
        auto offline = call.state<Offline>(store_parameter);
        if (!offline)
            return offline.error();
        return status_command(std::move(*offline), only(panel_only), {}, body);
    }

}

Result<BoundCommand> read_offline_status(CommandCall const& call)
{
    auto offline = call.state<Offline>(store_parameter);
    if (!offline)
        return offline.error();
    // Runs as a task: a commit holds the lock through its file work, and the main thread never waits.
    return BoundCommand([offline = std::move(*offline)](CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_window(context, panel_and_card); !allowed)
            return allowed.error();
        return status_reply(offline_status_snapshot(*offline));
    });
}

Result<BoundCommand> read_offline_save(CommandCall const& call)
{
    auto offline = call.state<Offline>(store_parameter);
    if (!offline)
        return offline.error();
    auto const lineup_id = call.argument<std::uint32_t>(0);
    if (!lineup_id)
        return lineup_id.error();
    auto const origin = call.argument<Origin>(1);
    if (!origin)
        return origin.error();
    auto const repair = call.argument<std::optional<bool>>(2);
    if (!repair)
        return repair.error();
    SaveRequest const request { *lineup_id, *origin, repair->value_or(false) };
    return status_command(
        std::move(*offline),
        [origin = *origin](CommandContext const& context) { return allow_save_window(context, origin); },
        check_lineup(*lineup_id),
        [request](shell::App& app, Offline& store) { return offline_save_blocking(app, store, request); });
}

Result<BoundCommand> read_offline_remove(CommandCall const& call)
{
    return read_panel_lineup_command(call, offline_remove_blocking);
}

Result<BoundCommand> read_offline_unfavorite(CommandCall const& call)
{
    return read_panel_lineup_command(call, offline_unfavorite_blocking);
}

Result<BoundCommand> read_offline_clear(CommandCall const& call)
{
    return read_panel_command(call, offline_clear_blocking);
}

Result<BoundCommand> read_offline_cancel(CommandCall const& call)
{
    return read_panel_command(call, offline_cancel_blocking);
}

Result<BoundCommand> read_offline_reconcile(CommandCall const& call)
{
    auto offline = call.state<Offline>(store_parameter);
    if (!offline)
        return offline.error();
    auto published = call.argument<std::vector<Published>>(0);
    if (!published)
        return published.error();
    Result<void> values;
    if (published->size() > published_limit)
        values = failure(std::string(catalogue_too_large_text));
    return status_command(std::move(*offline), only(panel_only), std::move(values),
        [published = std::move(*published)](
            shell::App& app, Offline& store) { return offline_reconcile_blocking(app, store, published); });
}

Result<BoundCommand> read_offline_read_detail(CommandCall const& call)
{
    auto offline = call.state<Offline>(store_parameter);
    if (!offline)
        return offline.error();
    auto const lineup_id = call.argument<std::uint32_t>(0);
    if (!lineup_id)
        return lineup_id.error();
    return BoundCommand(
        [offline = std::move(*offline), lineup_id = *lineup_id](CommandContext const& context) -> CommandReply {
            if (auto allowed = allow_window(context, panel_and_card); !allowed)
                return allowed.error();
            if (auto valid = check_lineup(lineup_id); !valid)
                return valid.error();
            auto const detail = on_blocking_pool(
                context.app, detail_lost_text, [&] { return open_offline_detail(*offline, lineup_id); });
            if (!detail)
                return detail.error();
            return CommandReply(records::offline::write_offline_detail(*detail));
        });
}

Result<BoundCommand> read_offline_read_image(CommandCall const& call)
{
    auto offline = call.state<Offline>(store_parameter);
    if (!offline)
        return offline.error();
    auto const lineup_id = call.argument<std::uint32_t>(0);
    if (!lineup_id)
        return lineup_id.error();
    auto const index = call.argument<std::optional<std::uint32_t>>(1);
    if (!index)
        return index.error();
    return BoundCommand([offline = std::move(*offline), lineup_id = *lineup_id, index = *index](
                            CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_window(context, panel_and_card); !allowed)
            return allowed.error();
        if (auto valid = check_lineup(lineup_id); !valid)
            return valid.error();
        if (index && *index >= step_index_limit)
            return failure(std::string(invalid_step_text));
        auto bytes = on_blocking_pool(
            context.app, image_lost_text, [&] { return read_offline_image(*offline, lineup_id, index); });
        if (!bytes)
            return bytes.error();
        return commands::raw_bytes_reply(std::move(*bytes));
    });
}

}
