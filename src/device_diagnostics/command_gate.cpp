/*
 * Runs a diagnostics command through its row. pass_login_check takes the request lock and checks
 * the login, take_busy_flag claims the row's flag, prepare builds the work, and the work is
 * spawned on the blocking pool while the caller waits on a OneShot. On the pool, run_work catches
 * exceptions, run_one_at_a_time takes a DiagnosticsState lock for the sampler, inventory and power
 * rows, and run_rechecked wraps the work in the session re-checks. The closure resets the busy
 * guard before it sends the result, so the flag is already clear when the waiting caller gets the
 * answer.
 */
#include "device_diagnostics/command_gate.h"

#include "device_diagnostics/busy_flags.h"
#include "native_api/login_checks.h"
#include "platform/shell/app.h"
#include "tasks/one_shot.h"

#include <chrono>
#include <memory>

namespace kavrion::device_diagnostics {

namespace {

    WorkAnswer run_rechecked(WorkContext const& context, BlockingWork const& work)
    {
        auto const& recheck = context.row.recheck;
        bool const by_gate = recheck.by == Recheck::ByGate;
        // A ByGate row re-checks the session before the work only when its gone_before text is
        // non-empty; an empty text turns that check off. gone_after works the same way after the
        // work, replacing a reply made after the login went away.
        if (by_gate && !recheck.gone_before.empty() && !context.session_current())
            return Error(recheck.gone_before);
        auto answer = work(context);
        if (by_gate && !recheck.gone_after.empty() && !context.session_current())
            return Error(recheck.gone_after);
        return answer;
    }

    // The row's lock of DiagnosticsState, held for the whole work; an exception that leaves the
    // work poisons it.
    template<typename T>
    WorkAnswer run_locked(Guarded<T>& lock, WorkContext& context, BlockingWork const& work, T** held_value = nullptr)
    {
        // try_lock does not wait: a lock already held answers at once with the busy text.
        auto held = lock.try_lock();
        if (!held)
            return Error(context.row.busy_text);
        // For the sampler row, this stores the locked value in context.sampler, which the work
        // reads as work.sampler; it is valid only while held lives, that is, for the duration of
        // the work.
        if (held_value)
            *held_value = &**held;
        return run_rechecked(context, work);
    }

    WorkAnswer run_one_at_a_time(WorkContext& context, BlockingWork const& work)
    {
        auto const lock_kind = context.row.one_at_a_time;
        if (lock_kind != OneAtATime::SamplerLock && lock_kind != OneAtATime::InventoryLock
            && lock_kind != OneAtATime::PowerLock)
            return run_rechecked(context, work);
        auto const state = context.app.state<DiagnosticsState>();
        // A missing DiagnosticsState is answered with the busy text.
        if (!state)
            return Error(context.row.busy_text);
        switch (lock_kind) {
        case OneAtATime::SamplerLock:
            return run_locked(state->sampler, context, work, &context.sampler);
        case OneAtATime::InventoryLock:
            return run_locked(state->inventory, context, work);
        // Only PowerLock can reach default, because the earlier test lets through just the three
        // lock kinds.
        default:
            return run_locked(state->power, context, work);
        }
    }

    // The context is taken by value, so run_locked can set the sampler in this copy.
    WorkAnswer run_work(WorkContext context, BlockingWork const& work)
    {
        try {
            return run_one_at_a_time(context, work);
        } catch (...) {
            return Error(context.row.unfinished_text);
        }
    }

    WorkAnswer await_answer(
        tasks::OneShot<WorkAnswer>& answer, GateRow const& row, std::chrono::steady_clock::time_point spawned_at)
    {
        if (!row.deadline) {
            // Without a deadline, the wait has no limit. A sender dropped without sending, for
            // instance when the closure is destroyed unrun, gives the unfinished text.
            auto value = answer.receive();
            return value ? std::move(*value) : Error(row.unfinished_text);
        }
        auto received = answer.receive_until(spawned_at + *row.deadline);
        switch (received.receipt) {
        case tasks::Receipt::Answered:
            return std::move(*received.value);
        case tasks::Receipt::Dropped:
            return Error(row.unfinished_text);
        case tasks::Receipt::TimedOut:
            break;
        }
        return Error(row.slow_text); // the work runs on, keeping its lock or flag until it ends
    }

}

bool WorkContext::session_current() const
{
    // Without a generation, which only LoginCheck::Verify rows fill in, the session never counts
    // as current, so every re-check fails.
    return session_generation && native_api::session_still_current(api, *session_generation);
}

Result<LoginPass> pass_login_check(shell::App& app, native_api::ApiState& api, GateRow const& row)
{
    // The request lock is taken first and kept in the pass; an early return destroys the pass and
    // releases the lock.
    LoginPass pass { api.session_change_lock.lock(), std::nullopt };
    if (row.login == LoginCheck::Verify) {
        auto verified = native_api::verify_login_session(app, api);
        if (!verified)
            return verified.error();
        pass.session_generation = verified->generation;
    } else if (auto required = native_api::require_login_session(app, api); !required) {
        return required.error();
    }
    // DuringCheck rows drop the lock once the check has passed. Other rows keep it in the pass; in
    // run_through_gate, that means until the reply is returned.
    if (row.request_lock == RequestLockHeld::DuringCheck)
        pass.request_lock.reset();
    return pass;
}

Result<std::optional<tasks::BusyGuard>> take_busy_flag(GateRow const& row)
{
    auto* const flag = busy_flag(row.one_at_a_time);
    if (!flag)
        return std::optional<tasks::BusyGuard>();
    auto guard = tasks::BusyGuard::try_take(*flag);
    if (!guard)
        return Error(row.busy_text); // the flag stays: it belongs to the running work
    return guard;
}

commands::CommandReply run_through_gate(
    commands::CommandContext const& context, native_api::ApiState& api, GateRow const& row, PrepareWork prepare)
{
    auto pass = pass_login_check(context.app, api, row);
    if (!pass)
        return pass.error();
    auto busy = take_busy_flag(row);
    if (!busy)
        return busy.error();
    // Copyable, for the blocking pool's closure: the flag is cleared when the work ends or when the
    // closure goes unrun.
    auto busy_guard = std::make_shared<std::optional<tasks::BusyGuard>>(std::move(*busy));
    // prepare runs after the flag is taken. Its failure returns early, destroying busy_guard and
    // clearing the flag.
    auto work = prepare();
    if (!work)
        return work.error();

    tasks::OneShot<WorkAnswer> answer;
    context.app.tasks().spawn_blocking([work_context = WorkContext { context.app, api, row, pass->session_generation },
                                           work = std::move(*work), sender = answer.sender(), busy_guard]() mutable {
        auto result = run_work(work_context, work);
        busy_guard->reset();
        sender.send(std::move(result));
    });
    // spawned_at is read after spawn_blocking returns, and the row's deadline counts from there.
    auto const spawned_at = std::chrono::steady_clock::now();
    auto result = await_answer(answer, row, spawned_at);
    if (!result)
        return result.error();
    return std::move(*result);
}

}
