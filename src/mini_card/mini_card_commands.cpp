/*
 * Defines the card's command table and the handlers behind it. Each handler first checks which
 * window sent the command, then works on the registered state. The handlers read the state, resize
 * and place the card, change the page-key mode with a save and a key sync, close the card, or open
 * a lineup. snapshot_reply turns each result into either the serialized snapshot or its error
 * text.
 */
#include "mini_card/mini_card_commands.h"

#include "commands/command_reply.h"
#include "commands/trusted_caller.h"
#include "common/window_labels.h"
#include "mini/mini_caller.h"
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

    using namespace commands;

    // The calling window's label must be one of the listed ones; any other window gets
    // wrong_window_text.
    Result<void> allow_windows(CommandContext const& context, std::initializer_list<std::string_view> labels)
    {
        if (std::ranges::find(labels, context.origin.window_label) == labels.end())
            return Error(wrong_window_text);
        return {};
    }

    CommandReply snapshot_reply(Result<CardSnapshot> const& snapshot)
    {
        if (!snapshot)
            return snapshot.error();
        return records::mini_card::serialize_card_snapshot(*snapshot);
    }

    // The snapshot is read after the sync, so the answer comes after the keys have been
    // registered.
    Result<CardSnapshot> after_key_sync(shell::App& app)
    {
        sync_card_keys_and_wait(app);
        auto const card = card_state(app);
        if (!card)
            return card.error();
        return snapshot_card_state(**card);
    }

    // The size is stored and copied under the state lock. Any existing window is then placed, even
    // a hidden one; a placement failure returns before the save. The snapshot is emitted even when
    // the save fails, and that failure is returned afterwards.
    Result<CardSnapshot> set_size(shell::App& app, files::Files& files, CardSize size)
    {
        auto const card = card_state(app);
        if (!card)
            return card.error();
        CardSnapshot snapshot;
        {
            auto state = (*card)->state.lock();
            if (!state)
                return Error(card_state_unavailable_text);
            (*state)->size = size;
            snapshot = **state;
        }
        if (shell::window_exists(app.runtime(), mini_card_label)) {
            if (auto placed = place_mini_card(app, **card); !placed)
                return placed.error();
        }
        auto const saved = save_mini_card_settings(files, **card);
        emit_card_state(app, snapshot);
        if (!saved)
            return saved.error();
        return snapshot;
    }

    // A mode is rejected when either key of its pair equals the summon hotkey. If the summon
    // hotkey cannot be parsed, no mode is rejected.
    bool pair_holds_summon_hotkey(shell::App& app, CardKeys keys)
    {
        auto const summon = mini::parse_summon_hotkey(app);
        return summon && std::ranges::count(card_key_pair(keys), *summon) > 0;
    }

    // A failed save still leaves the mode in effect, its keys synced.
    Result<CardSnapshot> save_and_sync_keys(shell::App& app, files::Files& files)
    {
        auto const card = card_state(app);
        if (!card)
            return card.error();
        auto const saved = save_mini_card_settings(files, **card);
        // Keys are registered after the save, whatever the save's outcome.
        register_card_keys(app);
        if (!saved)
            return saved.error();
        return snapshot_card_state(**card);
    }

    Result<CardSnapshot> set_keys(shell::App& app, files::Files& files, CardKeys keys)
    {
        // Checked before anything changes, so a rejected mode leaves the state and the file as
        // they were.
        if (pair_holds_summon_hotkey(app, keys))
            return Error(summon_key_in_pair_text);
        auto const card = card_state(app);
        if (!card)
            return card.error();
        {
            // Stored before the task starts, so both the save and the key sync see the new mode.
            auto state = (*card)->state.lock();
            if (!state)
                return Error(card_state_unavailable_text);
            (*state)->keys = keys;
        }
        // The save and the key sync run on a blocking task. An exception from it becomes
        // keys_not_saved_text, while the new mode stays stored.
        try {
            return app.tasks().run_blocking([&app, &files] { return save_and_sync_keys(app, files); });
        } catch (...) {
            return Error(keys_not_saved_text);
        }
    }

    CommandReply open_card(CommandContext const& context, std::uint32_t lineup_id)
    {
        // The desktop opening has no window rule here, only its row's trusted-caller check, and
        // always starts at step 0.
        return snapshot_reply(open_lineup_card(context.app, lineup_id, 0));
    }

    CommandReply open_card_at_step(
        CommandContext const& context, std::uint32_t lineup_id, std::optional<std::uint32_t> const& step)
    {
        // Only the panel chooses a step. A missing step means 0, and the opening cuts a step past
        // the last one down to last_step.
        if (auto allowed = allow_windows(context, { mini_panel_label }); !allowed)
            return allowed.error();
        return snapshot_reply(open_lineup_card(context.app, lineup_id, step.value_or(0)));
    }

    CommandReply card_state_reply(CommandContext const& context)
    {
        if (auto allowed = allow_windows(context, { mini_panel_label, mini_card_label }); !allowed)
            return allowed.error();
        auto const card = card_state(context.app);
        if (!card)
            return card.error();
        return records::mini_card::serialize_card_snapshot(snapshot_card_state(**card));
    }

    CommandReply start_drag(CommandContext const& context)
    {
        if (auto allowed = allow_windows(context, { mini_card_label }); !allowed)
            return allowed.error();
        return commands::reply_null(
            shell::carry_out_window(context.app.runtime(), mini_card_label, shell::WindowRequest::StartMoveDrag));
    }

    CommandReply close_card(CommandContext const& context)
    {
        if (auto allowed = allow_windows(context, { mini_card_label, mini_panel_label }); !allowed)
            return allowed.error();
        // close_mini_card leaves the page keys alone, so the key sync runs here before the
        // snapshot is answered.
        close_mini_card(context.app);
        return snapshot_reply(after_key_sync(context.app));
    }

    CommandReply resize(CommandContext const& context, CardSize size, files::Files& files)
    {
        if (auto allowed = allow_windows(context, { mini_card_label }); !allowed)
            return allowed.error();
        return snapshot_reply(set_size(context.app, files, size));
    }

    CommandReply change_keys(CommandContext const& context, CardKeys keys, files::Files& files)
    {
        if (auto allowed = allow_windows(context, { mini_card_label, mini_panel_label }); !allowed)
            return allowed.error();
        return snapshot_reply(set_keys(context.app, files, keys));
    }

    // Shared argument descriptors: lineupId is read by both openings, and files by the size and
    // key rows.
    constexpr auto lineup_id = arg<std::uint32_t>("lineupId");
    constexpr auto files_state = state<files::Files>("files");

    // Every row but desktop_card_open requires a mini caller; desktop_card_open requires a trusted
    // caller instead.
    constexpr CommandEntry rows[] = {
        { "mini_card_state", Runs::Sync, mini::require_mini_caller, bind<&card_state_reply>() },
        { "mini_card_set_size", Runs::Sync, mini::require_mini_caller,
            bind<&resize>(arg<CardSize>("size"), files_state) },
        { "mini_card_start_drag", Runs::Sync, mini::require_mini_caller, bind<&start_drag>() },
        { "mini_card_set_keys", Runs::Async, mini::require_mini_caller,
            bind<&change_keys>(arg<CardKeys>("keys"), files_state) },
        { "mini_card_close", Runs::Async, mini::require_mini_caller, bind<&close_card>() },
        { "desktop_card_open", Runs::Async, require_trusted_caller, bind<&open_card>(lineup_id) },
        { "mini_card_open", Runs::Async, mini::require_mini_caller,
            bind<&open_card_at_step>(lineup_id, arg<std::optional<std::uint32_t>>("step")) },
    };

}

// Returns a view of the static table, valid for the whole run.
std::span<commands::CommandEntry const> mini_card_commands() { return rows; }

}
