/*
 * Builds the offline store's command table. Each row names a command, runs it asynchronously,
 * checks the caller with require_mini_caller and binds a handler to the offline state and its
 * arguments. A handler checks the calling window first, then its values, and only then runs the
 * store work on the blocking pool through on_blocking_pool, which turns a lost task into a fixed
 * error text. Changing commands answer with the written store status; the read commands answer
 * with a detail record or raw image bytes.
 */
#include "mini_offline/mini_offline_commands.h"

#include "common/window_labels.h"
#include "mini/mini_caller.h"
#include "mini_offline/offline_bodies.h"
#include "mini_offline/offline_reading.h"
#include "mini_offline/save_queue.h"
#include "platform/shell/app.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace kavrion::mini_offline {

namespace {

    using namespace commands;
    using records::offline::Published;

    using Windows = std::span<std::string_view const>;
    // Remove, unfavorite, clear, cancel and reconcile are refused from any other window.
    constexpr std::array<std::string_view, 1> panel_only { mini_panel_label };
    constexpr std::array<std::string_view, 2> panel_and_card { mini_panel_label, mini_card_label };

    Result<void> allow_window(CommandContext const& context, Windows windows)
    {
        // The window label must match an allowed label exactly; any other label gives
        // window_not_allowed_text.
        if (std::ranges::find(windows, context.origin.window_label) == windows.end())
            return Error(window_not_allowed_text);
        return {};
    }

    // The card may only download its own temporary copy again.
    Result<void> allow_save_window(CommandContext const& context, Origin origin)
    {
        auto const& label = context.origin.window_label;
        // The card rule runs before the window list, so a card asking with any origin other than
        // Card gets card_save_origin_text instead of the general refusal.
        if (label == mini_card_label && origin != Origin::Card)
            return Error(card_save_origin_text);
        return allow_window(context, panel_and_card);
    }

    Result<void> check_lineup(std::uint32_t lineup_id)
    {
        // Zero is refused before any store work runs.
        if (lineup_id == 0)
            return Error(invalid_lineup_text);
        return {};
    }

    // The work, and the reply's text when the blocking task is lost instead of answering.
    template<typename Work>
    auto on_blocking_pool(shell::App& app, std::string_view lost_text, Work work) -> std::invoke_result_t<Work>
    {
        try {
            return app.tasks().run_blocking(std::move(work));
        } catch (...) {
            return Error(lost_text);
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
    template<typename Work>
    CommandReply change_store(
        CommandContext const& context, Result<void> const& allowed, Result<void> const& values, Work work)
    {
        // A wrong window is reported before a bad value, and neither case reaches the blocking
        // pool.
        if (!allowed)
            return allowed.error();
        if (!values)
            return values.error();
        return status_reply(on_blocking_pool(context.app, operation_lost_text, std::move(work)));
    }

    // Runs as a task: a commit holds the lock through its file work, and the main thread never waits.
    CommandReply report_status(CommandContext const& context, Offline& offline)
    {
        if (auto allowed = allow_window(context, panel_and_card); !allowed)
            return allowed.error();
        // The snapshot is taken directly in this call, not through on_blocking_pool.
        return status_reply(offline_status_snapshot(offline));
    }

    CommandReply save(CommandContext const& context, Offline& offline, std::uint32_t lineup_id, Origin origin,
        std::optional<bool> const& repair)
    {
        // A missing repair flag means false.
        SaveRequest const request { lineup_id, origin, repair.value_or(false) };
        return change_store(context, allow_save_window(context, origin), check_lineup(lineup_id),
            [&] { return offline_save_blocking(context.app, offline, request); });
    }

    // A change of one lineup, from the panel alone.
    template<Result<OfflineStatus> (*Change)(shell::App&, Offline&, std::uint32_t)>
    CommandReply change_lineup(CommandContext const& context, Offline& offline, std::uint32_t lineup_id)
    {
        // The panel-only window rule and the lineup id check run before Change is handed to the
        // pool.
        return change_store(context, allow_window(context, panel_only), check_lineup(lineup_id),
            [&] { return Change(context.app, offline, lineup_id); });
    }

    // A change of the whole store, from the panel alone.
    template<Result<OfflineStatus> (*Change)(shell::App&, Offline&)>
    CommandReply change_all(CommandContext const& context, Offline& offline)
    {
        return change_store(
            context, allow_window(context, panel_only), {}, [&] { return Change(context.app, offline); });
    }

    // The whole list is read before its length is judged.
    CommandReply reconcile(CommandContext const& context, Offline& offline, std::vector<Published> const& published)
    {
        // A list that is too long still goes through change_store, where the window is checked
        // first: 20,001 items from the panel give catalogue_too_large_text, while the same list
        // from the card gives the window error.
        Result<void> values;
        if (published.size() > published_limit)
            values = Error(catalogue_too_large_text);
        return change_store(context, allow_window(context, panel_only), values,
            [&] { return offline_reconcile_blocking(context.app, offline, published); });
    }

    CommandReply read_detail(CommandContext const& context, Offline& offline, std::uint32_t lineup_id)
    {
        if (auto allowed = allow_window(context, panel_and_card); !allowed)
            return allowed.error();
        if (auto valid = check_lineup(lineup_id); !valid)
            return valid.error();
        auto const detail
            = on_blocking_pool(context.app, detail_lost_text, [&] { return open_offline_detail(offline, lineup_id); });
        if (!detail)
            return detail.error();
        return CommandReply(records::offline::write_offline_detail(*detail));
    }

    // Answers the image's raw bytes; without an index, the preview's.
    CommandReply read_image(
        CommandContext const& context, Offline& offline, std::uint32_t lineup_id, std::optional<std::uint32_t> index)
    {
        if (auto allowed = allow_window(context, panel_and_card); !allowed)
            return allowed.error();
        if (auto valid = check_lineup(lineup_id); !valid)
            return valid.error();
        // An index of 40 or more is refused; a missing index reads the preview image.
        if (index && *index >= step_index_limit)
            return Error(invalid_step_text);
        auto bytes = on_blocking_pool(
            context.app, image_lost_text, [&] { return read_offline_image(offline, lineup_id, index); });
        if (!bytes)
            return bytes.error();
        return commands::raw_bytes_reply(std::move(*bytes));
    }

    // The store is looked up before the page arguments are read.
    constexpr auto store = state<Offline>("offline");
    // Shared by every row that takes a lineup id, each reading the argument "lineupId".
    constexpr auto lineup_id = arg<std::uint32_t>("lineupId");

    // Every row runs asynchronously and uses require_mini_caller as its caller check before its
    // handler runs.
    constexpr CommandEntry rows[] = {
        { "offline_status", Runs::Async, mini::require_mini_caller, bind<&report_status>(store) },
        { "offline_save", Runs::Async, mini::require_mini_caller,
            bind<&save>(store, lineup_id, arg<Origin>("origin"), arg<std::optional<bool>>("repair")) },
        { "offline_remove", Runs::Async, mini::require_mini_caller,
            bind<&change_lineup<offline_remove_blocking>>(store, lineup_id) },
        { "offline_unfavorite", Runs::Async, mini::require_mini_caller,
            bind<&change_lineup<offline_unfavorite_blocking>>(store, lineup_id) },
        { "offline_clear", Runs::Async, mini::require_mini_caller, bind<&change_all<offline_clear_blocking>>(store) },
        { "offline_cancel", Runs::Async, mini::require_mini_caller, bind<&change_all<offline_cancel_blocking>>(store) },
        { "offline_reconcile", Runs::Async, mini::require_mini_caller,
            bind<&reconcile>(store, arg<std::vector<Published>>("published")) },
        { "offline_read_detail", Runs::Async, mini::require_mini_caller, bind<&read_detail>(store, lineup_id) },
        { "offline_read_image", Runs::Async, mini::require_mini_caller,
            bind<&read_image>(store, lineup_id, arg<std::optional<std::uint32_t>>("index")) },
    };

}

// Returns a view of the static table, which stays valid for the whole program.
std::span<commands::CommandEntry const> mini_offline_commands() { return rows; }

}
