#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace kavrion {

// A value behind a plain mutex. When an exception unwinds through a held guard the value may be
// half-changed, so the Guarded marks itself poisoned and every later lock() reports it: its owner
// then answers with its fixed "unavailable" text instead of using the value.
template<typename T>
class Guarded {
public:
    class Guard {
    public:
        Guard(Guard&& other) noexcept
            : m_owner(std::exchange(other.m_owner, nullptr))
            , m_exceptions(other.m_exceptions)
        {
        }
        Guard(Guard const&) = delete;
        Guard& operator=(Guard const&) = delete;
        Guard& operator=(Guard&&) = delete;

        ~Guard()
        {
            if (!m_owner)
                return;
            if (std::uncaught_exceptions() > m_exceptions)
                m_owner->m_poisoned.store(true, std::memory_order_release);
            m_owner->m_mutex.unlock();
        }

        T& operator*() { return m_owner->m_value; }
        T* operator->() { return &m_owner->m_value; }

    private:
        friend class Guarded;
        explicit Guard(Guarded& owner)
            : m_owner(&owner)
            , m_exceptions(std::uncaught_exceptions())
        {
        }

        Guarded* m_owner;
        int m_exceptions;
    };

    template<typename... Args>
    explicit Guarded(Args&&... args)
        : m_value(std::forward<Args>(args)...)
    {
    }
    Guarded(Guarded const&) = delete;
    Guarded& operator=(Guarded const&) = delete;

    // Empty when the value was poisoned; the mutex is then released again at once.
    std::optional<Guard> lock()
    {
        m_mutex.lock();
        if (m_poisoned.load(std::memory_order_acquire)) {
            m_mutex.unlock();
            return std::nullopt;
        }
        return Guard(*this);
    }

    // As lock(), without waiting: empty also when another holder has it.
    std::optional<Guard> try_lock()
    {
        if (!m_mutex.try_lock())
            return std::nullopt;
        if (m_poisoned.load(std::memory_order_acquire)) {
            m_mutex.unlock();
            return std::nullopt;
        }
        return Guard(*this);
    }

    // For readers that only copy the value out: a poisoned value is handed over all the same.
    Guard lock_even_if_poisoned()
    {
        m_mutex.lock();
        return Guard(*this);
    }

    bool is_poisoned() const { return m_poisoned.load(std::memory_order_acquire); }

private:
    std::mutex m_mutex;
    std::atomic<bool> m_poisoned { false };
    T m_value;
};

}
