#pragma once

#include <condition_variable>
#include <mutex>
#include <utility>

namespace kavrion::tasks {

// Wakes one waiting thread. A raise that finds no waiter is kept for the next wait, but only one:
// raising twice before a wait wakes one wait.
class WakeSignal {
public:
    void raise()
    {
        {
            std::lock_guard lock(m_mutex);
            m_permit = true;
        }
        m_raised.notify_one();
    }

    // Until the signal is raised; takes the raise.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_raised.wait(lock, [this] { return m_permit; });
        m_permit = false;
    }

    // Takes a raise that is waiting, without waiting for one.
    bool try_wait()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_permit, false);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_raised;
    bool m_permit = false;
};

}
