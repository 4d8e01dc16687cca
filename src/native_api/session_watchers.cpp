/*
 * Clears the login session when a check on its record says so, and is reached in two ways: a loop
 * that wakes each period and clears a session that is no longer live, and a one-shot clear tied to
 * a generation. Both go through clear_when, which takes the session-change lock first and keeps it
 * through both the check and clear_native_session. No other session change can come between the
 * decision and the clear. The record lock is held only for the check.
 */
#include "native_api/session_watchers.h"

#include "native_api/login_checks.h"
#include "native_api/session_events.h"

#include <condition_variable>
#include <mutex>

namespace kavrion::native_api {

namespace {

    // Under the session-change lock: the session is cleared when should_clear says so of the record.
    template<typename Check>
    void clear_when(shell::App& app, ApiState& state, std::string_view reason, Check should_clear)
    {
        auto const change = state.session_change_lock.lock();
        bool clear = false;
        {
            auto const now = state.now();
            // The record lock is released at the end of this block, before clear_native_session
            // runs.
            auto record = state.record.lock();
            // A record lock that cannot be taken ends the check without clearing.
            if (!record)
                return;
            clear = should_clear(**record, now);
        }
        if (clear)
            (void)clear_native_session(app, state, reason);
    }

    // False when stop was requested during the wait.
    bool wait(std::stop_token const& stop, std::chrono::milliseconds period)
    {
        // This mutex and condition variable exist only so that a stop request can cut the wait
        // short. The predicate never becomes true, so the wait ends only at the period's end or on
        // stop.
        std::mutex mutex;
        std::condition_variable_any woken;
        std::unique_lock lock(mutex);
        woken.wait_for(lock, stop, period, [] { return false; });
        return !stop.stop_requested();
    }

}

void session_expiry_watcher(std::stop_token stop, shell::App& app, ApiState& state, std::chrono::milliseconds period)
{
    while (wait(stop, period)) {
        clear_when(app, state, expired_reason, [](SessionRecord const& record, std::int64_t now) {
            return record.session && !holds_live_session(record, now);
        });
    }
}

void reauth_session_clear(shell::App& app, ApiState& state, std::uint64_t generation)
{
    clear_when(app, state, reauthentication_reason, [generation](SessionRecord const& record, std::int64_t) {
        // A session replaced since the redirect has a newer generation and is left alone.
        return record.generation == generation && record.session.has_value();
    });
}

}
