#pragma once

#include <atomic>
#include <optional>
#include <utility>

namespace kavrion::tasks {

// The right to a busy flag that its holder has set: the flag is cleared when the guard goes, after
// the work it was moved into returned, failed or unwound, or with the work discarded unrun. The
// guard travels with the work; whoever answers the call never keeps it.
class BusyGuard {
public:
    BusyGuard(BusyGuard&& other) noexcept
        : m_flag(std::exchange(other.m_flag, nullptr))
    {
    }
    BusyGuard(BusyGuard const&) = delete;
    BusyGuard& operator=(BusyGuard const&) = delete;
    BusyGuard& operator=(BusyGuard&&) = delete;
    ~BusyGuard()
    {
        if (m_flag)
            m_flag->store(false, std::memory_order_release);
    }

    // Sets the flag when it is clear; empty when another holder has it.
    static std::optional<BusyGuard> try_take(std::atomic<bool>& flag)
    {
        bool expected = false;
        if (!flag.compare_exchange_strong(expected, true, std::memory_order_seq_cst))
            return std::nullopt;
        return BusyGuard(flag);
    }

private:
    explicit BusyGuard(std::atomic<bool>& flag)
        : m_flag(&flag)
    {
    }

    std::atomic<bool>* m_flag;
};

}
