#include "platform/shell/main_queue.h"

namespace kavrion::shell {

MainQueue::MainQueue(std::function<void()> wake)
    : m_wake(std::move(wake))
{
}

bool MainQueue::post(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        m_queue.push_back(std::move(work));
        if (m_wake_pending)
            return true;
        m_wake_pending = true;
    }
    m_wake();
    return true;
}

bool MainQueue::drain()
{
    // One batch per wake-up: work posted meanwhile waits for the next turn of the loop, so the
    // loop's own events are not starved.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
        m_wake_pending = false;
    }
    while (!batch.empty() && !m_stopped) {
        auto work = std::move(batch.front());
        batch.pop_front();
        work();
    }
    return !m_stopped; // the rest of a stopped batch is dropped here, outside the lock
}

void MainQueue::close()
{
    std::deque<std::function<void()>> abandoned;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        abandoned.swap(m_queue);
    }
}

}
