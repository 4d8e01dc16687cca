/*
 * Keeps per-process endpoint health: a preferred endpoint with an expiry and a cool-down instant
 * per endpoint. Each sits behind its own Guarded lock and is read against the table's clock.
 * ProbeLock is a single-holder lock whose Permit releases it on destruction, so it can be waited
 * for with a deadline and held across network waits. When a Guarded lock cannot be taken, each
 * function falls back to its stated default.
 */
#include "native_transport/endpoint_table.h"

namespace kavrion::native_transport {

namespace {

    std::size_t slot(EndpointIndex index) { return static_cast<std::size_t>(index); }

}

ProbeLock::Permit::~Permit()
{
    // A moved-from permit holds no lock and releases nothing.
    if (!m_lock)
        return;
    {
        std::lock_guard const guard(m_lock->m_mutex);
        // The flag is cleared under the mutex so that a waiter's predicate sees it. notify_one
        // suffices, since only one waiter can take the lock.
        m_lock->m_held = false;
    }
    m_lock->m_released.notify_one();
}

std::optional<ProbeLock::Permit> ProbeLock::acquire_until(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock guard(m_mutex);
    // This returns false only when the lock is still held at the deadline.
    if (!m_released.wait_until(guard, deadline, [this] { return !m_held; }))
        return std::nullopt;
    m_held = true;
    return Permit(*this);
}

std::optional<EndpointIndex> preferred_endpoint(EndpointTable& table)
{
    auto const now = table.clock();
    auto preferred = table.preferred.lock();
    // At exactly until, the preference has already lapsed.
    if (!preferred || !**preferred || now >= (**preferred)->until)
        return std::nullopt;
    return (**preferred)->index;
}

bool prefer_endpoint(EndpointTable& table, EndpointIndex index)
{
    auto const now = table.clock();
    auto preferred = table.preferred.lock();
    if (!preferred)
        return false;
    **preferred = PreferredEndpoint { now + preferred_lifetime, index };
    return true;
}

std::array<EndpointIndex, 2> endpoint_probe_order(EndpointTable& table)
{
    constexpr std::array primary_first { EndpointIndex::Primary, EndpointIndex::Legacy };
    constexpr std::array legacy_first { EndpointIndex::Legacy, EndpointIndex::Primary };
    auto const now = table.clock();
    auto entries = table.cool_down.lock();
    if (!entries)
        return primary_first;
    // A cool-down whose instant has passed counts as none.
    auto const active = [now](std::optional<Instant> until) { return until && *until > now ? until : std::nullopt; };
    auto const primary = active((**entries)[slot(EndpointIndex::Primary)]);
    auto const legacy = active((**entries)[slot(EndpointIndex::Legacy)]);
    // If the primary cools until t+30 and the legacy until t+10, the legacy goes first. With no
    // active primary cool-down, or equal instants, the primary goes first.
    return primary && (!legacy || *primary > *legacy) ? legacy_first : primary_first;
}

void mark_endpoint_failed(EndpointTable& table, EndpointIndex index)
{
    // One lock at a time: the preferred entry first, then the cool-down.
    if (auto preferred = table.preferred.lock(); preferred && **preferred && (**preferred)->index == index)
        (*preferred)->reset();
    if (auto entries = table.cool_down.lock())
        (**entries)[slot(index)] = table.clock() + cool_down_length;
}

}
