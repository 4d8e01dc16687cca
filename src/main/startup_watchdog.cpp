/*
 * A thread started in the constructor waits up to the limit and calls expired unless disarm came
 * first. It relies on m_thread being declared after the mutex, signal and flag, so those exist
 * before it runs.
 */
#include "main/startup_watchdog.h"

namespace kavrion {

StartupWatchdog::StartupWatchdog(std::chrono::milliseconds limit, std::function<void()> expired)
    : m_thread([this, limit, expired = std::move(expired)] {
        {
            std::unique_lock lock(m_mutex);
            // The predicate form ignores spurious wakeups and also catches a disarm that happened
            // before the wait began.
            if (m_disarmed_signal.wait_for(lock, limit, [this] { return m_disarmed; }))
                return;
        }
        expired();
    })
{
}

StartupWatchdog::~StartupWatchdog()
{
    disarm();
    m_thread.join();
}

void StartupWatchdog::disarm()
{
    {
        std::lock_guard lock(m_mutex);
        m_disarmed = true;
    }
    m_disarmed_signal.notify_all();
}

}
