#include "mini_card/mini_card_commands.h"

#include "commands/command_reply.h"
#include "common/window_labels.h"
#include "mini/summon_hotkey.h"
#include "mini_card/card_file.h"
#include "mini_card/card_keys.h"
#include "mini_card/card_opening.h"
#include "mini_card/card_placement.h"
#include "mini_card/card_window.h"
#include "platform/shell/window_operations.h"
#include "platform/shell/window_requests.h"

#include <algorithm>
#include <initializer_list>

namespace kavrion::mini_card {

namespace {

    using commands::BoundCommand;
    using commands::CommandCall;
    using commands::CommandContext;
    using commands::CommandReply;

    Result<void> allow_windows(CommandContext const& context, std::initializer_list<std::string_view> labels)
    {
        if (std::ranges::find(labels, context.origin.window_label) == labels.end())
            return Error(std::string(wrong_window_text));
        return {};
    }

    CommandReply snapshot_reply(Result<CardSnapshot> const& snapshot)
    {
        if (!snapshot)
            return snapshot.error();
        return records::mini_card::serialize_card_snapshot(*snapshot);
    }

    Result<CardSnapshot> after_key_sync(shell::App& app)
    {
        sync_card_keys_and_wait(app);
        auto const card = card_state(app);
        if (!card)
            return card.error();
        return snapshot_card_state(**card);
    }

    Result<CardSnapshot> set_size(shell::App& app, CardSize size)
    {
        auto const card = card_state(app);
        if (!card)
            return card.error();
        CardSnapshot snapshot;
        {
            auto state = (*card)->state.lock();
            if (!state)
                return Error(std::string(card_state_unavailable_text));
            (*state)->size = size;
            snapshot = **state;
        }
        if (shell::window_exists(app.runtime(), mini_card_label)) {
            if (auto placed = place_mini_card(app, **card); !placed)
                return placed.error();
        }
        auto const saved = save_mini_card_settings(**card);
        emit_card_state(app, snapshot);
        if (!saved)
            return saved.error();
        return snapshot;
    }

    bool pair_holds_summon_hotkey(shell::App& app, CardKeys keys)
    {
        auto const summon = mini::parse_summon_hotkey(app);
        return summon && std::ranges::count(card_key_pair(keys), *summon) > 0;
    }

    // A failed save still leaves the mode in effect, its keys synced.
    Result<CardSnapshot> save_and_sync_keys(shell::App& app)
    {
        auto const card = card_state(app);
        if (!card)
            return card.error();
        auto const saved = save_mini_card_settings(**card);
        register_card_keys(app);
        if (!saved)
            return saved.error();
        return snapshot_card_state(**card);
    }

    Result<CardSnapshot> set_keys(shell::App& app, CardKeys keys)
    {
        if (pair_holds_summon_hotkey(app, keys))
            return Error(std::string(summon_key_in_pair_text));
        auto const card = card_state(app);
        if (!card)
            return card.error();
        {
            auto state = (*card)->state.lock();
            if (!state)
                return Error(std::string(card_state_unavailable_text));
            (*state)->keys = keys;
        }
        try {
            return app.tasks().run_blocking([&app] { return save_and_sync_keys(app); });
        } catch (...) {
            return Error(std::string(keys_not_saved_text));
        }
    }

    Result<BoundCommand> bind_opening(CommandCall const& call, bool from_panel)
    {
        auto lineup_id = call.argument<std::uint32_t>(0);
        if (!lineup_id)
            return lineup_id.error();
        std::optional<std::uint32_t> step;
        if (from_panel) {
            auto given = call.argument<std::optional<std::uint32_t>>(1);
            if (!given)
                return given.error();
            step = *given;
        }
        return BoundCommand([lineup_id = *lineup_id, step, from_panel](CommandContext const& context) -> CommandReply {
            if (from_panel) {
                if (auto allowed = allow_windows(context, { mini_panel_label }); !allowed)
                    return allowed.error();
            }
            return snapshot_reply(open_lineup_card(context.app, lineup_id, step.value_or(0)));
        });
    }

}

Result<BoundCommand> read_mini_card_state(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_windows(context, { mini_panel_label, mini_card_label }); !allowed)
            return allowed.error();
        auto const card = card_state(context.app);
        if (!card)
            return card.error();
        return records::mini_card::serialize_card_snapshot(snapshot_card_state(**card));
    });
}

Result<BoundCommand> read_mini_card_start_drag(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_windows(context, { mini_card_label }); !allowed)
            return allowed.error();
        return commands::reply_null(
            shell::carry_out_window(context.app.runtime(), mini_card_label, shell::WindowRequest::StartMoveDrag));
    });
}

Result<BoundCommand> read_mini_card_close(CommandCall const&)
{
    return BoundCommand([](CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_windows(context, { mini_card_label, mini_panel_label }); !allowed)
            return allowed.error();
        close_mini_card(context.app);
        return snapshot_reply(after_key_sync(context.app));
    });
}

Result<BoundCommand> read_mini_card_set_size(CommandCall const& call)
{
    auto size = call.argument<CardSize>(0);
    if (!size)
        return size.error();
    return BoundCommand([size = *size](CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_windows(context, { mini_card_label }); !allowed)
            return allowed.error();
        return snapshot_reply(set_size(context.app, size));
    });
}

Result<BoundCommand> read_mini_card_set_keys(CommandCall const& call)
{
    auto keys = call.argument<CardKeys>(0);
    if (!keys)
        return keys.error();
    return BoundCommand([keys = *keys](CommandContext const& context) -> CommandReply {
        if (auto allowed = allow_windows(context, { mini_card_label, mini_panel_label }); !allowed)
            return allowed.error();
        return snapshot_reply(set_keys(context.app, keys));
    });
}

Result<BoundCommand> read_desktop_card_open(CommandCall const& call) { return bind_opening(call, false); }

Result<BoundCommand> read_mini_card_open(CommandCall const& call) { return bind_opening(call, true); }

}
