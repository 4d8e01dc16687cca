#pragma once

#include "common/guarded.h"
#include "native_transport/endpoints.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace kavrion::native_transport {

using Instant = std::chrono::steady_clock::time_point;
// Monotonic; tests pass their own so that a minute passes at once.
using MonotonicClock = std::function<Instant()>;

inline constexpr std::chrono::seconds preferred_lifetime { 60 };
inline constexpr std::chrono::seconds cool_down_length { 60 };

struct PreferredEndpoint {
    Instant until;
    EndpointIndex index;
};

// A lock with one holder that a selecting task keeps across the network waits of a probe pass;
// a waiter gives up at its deadline.
class ProbeLock {
public:
    class Permit {
    public:
        explicit Permit(ProbeLock& lock)
            : m_lock(&lock)
        {
        }
        Permit(Permit&& other) noexcept
            : m_lock(std::exchange(other.m_lock, nullptr))
        {
        }
        Permit(Permit const&) = delete;
        Permit& operator=(Permit const&) = delete;
        Permit& operator=(Permit&&) = delete;
        ~Permit();

    private:
        ProbeLock* m_lock;
    };

    // Waits for the lock until the deadline of the real monotonic clock.
    std::optional<Permit> acquire_until(std::chrono::steady_clock::time_point deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};

// Which endpoint answered well lately and which failed: per process, never stored, lapsing by
// time only.
struct EndpointTable {
    explicit EndpointTable(MonotonicClock monotonic_clock = std::chrono::steady_clock::now)
        : clock(std::move(monotonic_clock))
    {
    }

    MonotonicClock clock;
    Guarded<std::optional<PreferredEndpoint>> preferred;
    Guarded<std::array<std::optional<Instant>, 2>> cool_down; // by endpoint index
    ProbeLock probe_lock;
};

// The preferred endpoint while its time lasts; none when the lock is unusable.
std::optional<EndpointIndex> preferred_endpoint(EndpointTable& table);

// Makes index preferred for a minute from now; false when the lock is unusable.
bool prefer_endpoint(EndpointTable& table, EndpointIndex index);

// Both endpoints, the one out of cool-down (or whose cool-down ends first) first; the primary on
// a tie or when the lock is unusable.
std::array<EndpointIndex, 2> endpoint_probe_order(EndpointTable& table);

// Withdraws index from preferred and starts its cool-down anew.
void mark_endpoint_failed(EndpointTable& table, EndpointIndex index);

}
