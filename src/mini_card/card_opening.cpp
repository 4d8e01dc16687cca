/*
 * Opens a lineup on the card from a task. It first rejects lineup id 0 and a card state that keeps
 * no offline copies. It then keeps the offline copy, ensures the window exists, records the
 * request under the state lock, places and shows the card, emits the recorded snapshot and waits
 * for the key sync. The first failing step returns its error, so a later step runs only after
 * every earlier one succeeded, and the answer is a fresh snapshot taken after the sync.
 */
#include "mini_card/card_opening.h"

#include "mini_card/card_keys.h"
#include "mini_card/card_placement.h"
#include "mini_card/card_window.h"
#include "mini_offline/offline_state.h"
#include "mini_offline/save_queue.h"
#include "platform/shell/app.h"

#include <algorithm>

namespace kavrion::mini_card {

namespace {

    // Without a registered offline state this fails with the card-unavailable text; otherwise the
    // offline store decides whether the copy is kept.
    Result<void> keep_offline_copy(shell::App& app, std::uint32_t lineup_id)
    {
        auto const offline = app.state<mini_offline::Offline>();
        if (!offline)
            return Error(card_unavailable_text);
        return mini_offline::ensure_card_offline_copy(*offline, app, lineup_id);
    }

    Result<CardSnapshot> record_opening(CardState& card, std::uint32_t lineup_id, std::uint32_t step)
    {
        // Returns a copy made while the lock is held. A step of 50 is stored as last_step, 39.
        auto state = card.state.lock();
        if (!state)
            return Error(opening_state_unavailable_text);
        (*state)->open = true;
        (*state)->lineup_id = lineup_id;
        (*state)->step = std::min(step, last_step);
        // The nonce grows on every opening, even of the same lineup and step, so two such openings
        // still give different snapshots.
        ++(*state)->nonce;
        return **state;
    }

}

Result<CardSnapshot> open_lineup_card(shell::App& app, std::uint32_t lineup_id, std::uint32_t step)
{
    if (lineup_id == 0)
        return Error(invalid_lineup_text);
    auto const card = card_state(app);
    if (!card)
        return card.error();
    if (!(*card)->keep_offline_copy)
        return Error(card_unavailable_text);
    if (auto kept = keep_offline_copy(app, lineup_id); !kept)
        return kept.error();
    if (auto window = ensure_card_window(app); !window)
        return window.error();
    // Recorded only after the offline copy and the window succeed, so either failure leaves the
    // card state unchanged.
    auto const opened = record_opening(**card, lineup_id, step);
    if (!opened)
        return opened;
    if (auto placed = place_mini_card(app, **card); !placed)
        return placed.error();
    show_mini_card_on_main(app);
    // The pages get the snapshot recorded here, while the caller's answer is read after the key
    // sync and may differ from it.
    emit_card_state(app, *opened);
    sync_card_keys_and_wait(app);
    return snapshot_card_state(**card);
}

}
