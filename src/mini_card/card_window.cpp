/*
 * Manages the card's window from tasks and from the main thread. ensure_card_window builds and
 * styles the window under open_lock and checks for it again once the lock is held, so openings
 * that race produce one window. Show and close post main-thread jobs that recheck the card's open
 * flag when they run, so a late job does not undo a newer change. The event handler turns a close
 * request into closing the card plus a key sync, and saves the window's corner when a drag ends.
 */
#include "mini_card/card_window.h"

#include "common/window_labels.h"
#include "mini/assistant_windows.h"
#include "mini_card/card_file.h"
#include "mini_card/card_keys.h"
#include "mini_card/card_placement.h"
#include "platform/shell/app.h"
#include "platform/shell/on_main.h"
#include "platform/shell/window_operations.h"
#include "platform/shell/window_requests.h"

namespace kavrion::mini_card {

namespace {

    Result<void> build_window(shell::App& app, CardState& card)
    {
        // The window is created at the size held now; placement later moves and resizes it.
        auto const config = mini::card_window_config(card_logical_size(snapshot_card_state(card).size));
        // Creation runs on the main thread while this task waits for its result.
        auto const built = shell::result_on_main<void>(
            app.runtime(), [&app, &config] { return app.runtime().create_window(config); });
        if (!built)
            return Error(window_not_created_text);
        return {};
    }

    // The style is applied on the main thread; nothing comes back when the loop is gone.
    Result<void> apply_card_window_style_on_main(shell::App& app)
    {
        // When the job never ran, no answer comes back; that case also becomes the not-created
        // error.
        auto const styled = shell::answer_on_main<Result<void>>(
            app.runtime(), [&app] { return mini::apply_card_window_style(app, mini_card_label); });
        if (!styled)
            return Error(window_not_created_text);
        return *styled;
    }

    // Runs work on the main thread when the card's `open` is `wanted` at that moment.
    void when_card_is(shell::App& app, bool wanted, Result<void> (*work)(shell::App&, std::string_view))
    {
        (void)app.runtime().post([&app, wanted, work] {
            // The flag is checked when the job runs, not when it is posted: if the card was closed
            // between posting and running, a show does nothing, and likewise a hide after a
            // reopening.
            auto const card = app.state<CardState>();
            if (card && snapshot_card_state(*card).open == wanted && app.runtime().has_window(mini_card_label))
                (void)work(app, mini_card_label);
        });
    }

}

Result<void> ensure_card_window(shell::App& app)
{
    if (shell::window_exists(app.runtime(), mini_card_label))
        return {};
    auto const card = card_state(app);
    if (!card)
        return card.error();
    auto const building = (*card)->open_lock.lock();
    // Checked again under the lock, because another opening may have built the window while this
    // one waited.
    if (shell::window_exists(app.runtime(), mini_card_label))
        return {};
    if (auto built = build_window(app, **card); !built)
        return built;
    // A window that cannot be styled is destroyed, so a later opening builds it afresh instead of
    // finding an unstyled one.
    if (auto styled = apply_card_window_style_on_main(app); !styled) {
        (void)shell::destroy_window(app.runtime(), mini_card_label);
        return styled;
    }
    return {};
}

void show_mini_card_on_main(shell::App& app) { when_card_is(app, true, mini::show_window_without_activation); }

void close_mini_card(shell::App& app)
{
    auto const card = app.state<CardState>();
    if (!card)
        return;
    CardSnapshot snapshot;
    {
        // Only an open card changes. A closed card or a failed lock returns before anything is
        // hidden or emitted.
        auto state = card->state.lock();
        if (!state || !(*state)->open)
            return;
        (*state)->open = false;
        snapshot = **state;
    }
    // The hide is posted and the pages are told only after the state lock is released.
    when_card_is(app, false, mini::hide_window_natively);
    emit_card_state(app, snapshot);
}

void save_card_position_after_move(shell::App& app)
{
    auto const card = app.state<CardState>();
    auto const files = app.state<files::Files>();
    if (!card || !files)
        return;
    // Stores the outer corner, the same kind of rectangle that placement computes.
    auto const geometry = app.runtime().geometry(mini_card_label);
    if (!geometry)
        return;
    {
        // Released before the save, which by the lock order takes save_lock before position.
        auto position = card->position.lock();
        if (!position)
            return;
        **position = Position { geometry->outer.origin.x, geometry->outer.origin.y };
    }
    (void)save_mini_card_settings(*files, *card);
}

void on_card_window_event(shell::App& app, shell::WindowEvent& event)
{
    if (event.label != mini_card_label)
        return;
    switch (event.kind) {
    case shell::WindowEvent::Kind::CloseRequested:
        // The window is kept. The card is marked closed and hidden instead, and the key sync runs
        // on a blocking task off the main thread.
        event.prevent_close = true;
        close_mini_card(app);
        app.tasks().spawn_blocking([&app] { register_card_keys(app); });
        break;
    case shell::WindowEvent::Kind::MoveDragEnded:
        save_card_position_after_move(app);
        break;
    default:
        break;
    }
}

}
