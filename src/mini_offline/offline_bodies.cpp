/*
 * Wraps each store operation for the command layer: it runs the operation, sends the events that
 * describe its effect, then takes a fresh status snapshot so the reply matches the events already
 * sent. Reconcile makes its plan under the state lock, lets the lock go, then removes and requeues
 * through the same operations the other commands use.
 */
#include "mini_offline/offline_bodies.h"

#include "mini_offline/offline_events.h"
#include "mini_offline/offline_hooks.h"
#include "mini_offline/offline_reading.h"
#include "mini_offline/offline_reconcile.h"
#include "mini_offline/offline_removal.h"
#include "mini_offline/save_queue.h"
#include "platform/shell/app_hooks.h"

namespace kavrion::mini_offline {

namespace {

    using records::offline::OfflineEventState;

    // A failed outcome passes its error through and takes no snapshot.
    Result<OfflineStatus> status_after(Offline& offline, Result<void> const& outcome)
    {
        if (!outcome)
            return outcome.error();
        return offline_status_snapshot(offline);
    }

    // Reset is sent with lineup id 0 rather than a stored lineup's id.
    void emit_reset(shell::App& app) { emit_offline_event(app, 0, OfflineEventState::Reset); }

    Result<void> remove_planned(shell::App& app, Offline& offline, std::vector<std::uint32_t> const& ids)
    {
        // An empty plan removes nothing and sends no reset.
        if (ids.empty())
            return {};
        auto const removal = remove_offline_entries(offline, ids);
        if (!removal)
            return removal.error();
        emit_removal_events(app, *removal);
        emit_reset(app);
        return {};
    }

}

Result<OfflineStatus> offline_save_blocking(shell::App& app, Offline& offline, SaveRequest request)
{
    return status_after(offline, enqueue_offline_save(offline, app, request));
}

Result<OfflineStatus> offline_remove_blocking(shell::App& app, Offline& offline, std::uint32_t lineup_id)
{
    auto const removal = remove_offline_entries(offline, { lineup_id });
    if (!removal)
        return removal.error();
    emit_offline_event(app, lineup_id, OfflineEventState::Removed);
    return offline_status_snapshot(offline);
}

Result<OfflineStatus> offline_unfavorite_blocking(shell::App& app, Offline& offline, std::uint32_t lineup_id)
{
    auto const state
        = unfavorite_offline_entry(offline, lineup_id, shell::call_hook(app, &OfflineHooks::open_card_lineup));
    if (!state)
        return state.error();
    // A Ready state is sent with the stored entry attached, any other present state is sent alone,
    // and an empty state sends no event.
    if (*state == OfflineEventState::Ready)
        emit_offline_event(app, lineup_id, **state, std::nullopt, std::nullopt, find_offline_entry(offline, lineup_id));
    else if (*state)
        emit_offline_event(app, lineup_id, **state);
    return offline_status_snapshot(offline);
}

Result<OfflineStatus> offline_clear_blocking(shell::App& app, Offline& offline)
{
    auto const removal = clear_offline_store(offline);
    if (!removal)
        return removal.error();
    emit_removal_events(app, *removal);
    emit_reset(app);
    return offline_status_snapshot(offline);
}

Result<OfflineStatus> offline_cancel_blocking(shell::App& app, Offline& offline)
{
    auto dequeued = cancel_offline_queue(offline);
    if (!dequeued)
        return dequeued.error();
    // Cancelled queue entries are reported through the removal events with no removed copies,
    // followed by reset.
    emit_removal_events(app, { {}, std::move(*dequeued) });
    emit_reset(app);
    return offline_status_snapshot(offline);
}

Result<OfflineStatus> offline_reconcile_blocking(
    shell::App& app, Offline& offline, std::vector<records::offline::Published> const& published)
{
    // An empty published list returns the current status without planning or locking.
    if (published.empty())
        return offline_status_snapshot(offline);
    ReconcilePlan plan;
    {
        // The guard's scope ends before removal and requeueing run, so the lock is held only while
        // the plan is made.
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        plan = plan_offline_reconcile((*guard)->entries, published);
    }
    if (auto removed = remove_planned(app, offline, plan.remove); !removed)
        return removed.error();
    for (auto const& request : plan.requeue)
        (void)enqueue_offline_save(offline, app, request);
    return offline_status_snapshot(offline);
}

}
