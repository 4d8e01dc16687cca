#pragma once

#include <optional>
#include <semaphore>
#include <utility>

namespace kavrion::tasks {

// A lock with one holder that a task may keep across waits (for the main thread, the network,
// the blocking pool). Never taken on the main thread.
class TaskLock {
public:
    class Guard {
    public:
        explicit Guard(TaskLock* lock)
            : m_lock(lock)
        {
        }
        Guard(Guard&& other) noexcept
            : m_lock(std::exchange(other.m_lock, nullptr))
        {
        }
        Guard(Guard const&) = delete;
        Guard& operator=(Guard const&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard()
        {
            if (m_lock)
                m_lock->m_permit.release();
        }

    private:
        TaskLock* m_lock;
    };

    Guard lock()
    {
        m_permit.acquire();
        return Guard(this);
    }
    std::optional<Guard> try_lock()
    {
        if (!m_permit.try_acquire())
            return std::nullopt;
        return Guard(this);
    }

private:
    std::binary_semaphore m_permit { 1 };
};

}
