#include "tasks/worker_pool.h"

#include <pthread.h>
#include <utility>

namespace kavrion::tasks {

WorkerPool::WorkerPool(std::string name, std::size_t max_threads, std::chrono::milliseconds idle_timeout)
    : m_name(std::move(name))
    , m_max_threads(max_threads)
    , m_idle_timeout(idle_timeout)
{
}

WorkerPool::~WorkerPool()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_work_ready.notify_all();
    m_threads_done.wait(lock, [&] { return m_threads.empty(); });
    std::thread last = std::move(m_ended);
    lock.unlock();
    // Joining the last thread to leave joins them all: each joined the one before it.
    if (last.joinable())
        last.join();
}

void WorkerPool::submit(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    if (m_idle > 0 || m_threads.size() >= m_max_threads) {
        m_work_ready.notify_one();
        return;
    }
    // The new thread takes the lock before it looks at its place, so it finds it filled.
    auto const self = m_threads.emplace(m_threads.end());
    try {
        *self = std::thread([this, self] {
            ::pthread_setname_np(::pthread_self(), m_name.substr(0, 15).c_str());
            work_loop(self);
        });
    } catch (...) {
        m_threads.erase(self);
        throw;
    }
}

void WorkerPool::work_loop(Threads::iterator self)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_queue.empty()) {
            ++m_idle;
            bool const woke
                = m_work_ready.wait_for(lock, m_idle_timeout, [&] { return !m_queue.empty() || m_stopping; });
            --m_idle;
            if (!woke || (m_queue.empty() && m_stopping))
                break;
            continue;
        }
        auto work = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        work();
        work = nullptr; // captured state is released outside the lock
        lock.lock();
    }
    end_thread(self, lock);
}

// Hands the thread over to be joined and joins the one that left before it.
void WorkerPool::end_thread(Threads::iterator self, std::unique_lock<std::mutex>& lock)
{
    std::thread earlier = std::exchange(m_ended, std::move(*self));
    m_threads.erase(self);
    if (m_threads.empty())
        m_threads_done.notify_all();
    lock.unlock();
    if (earlier.joinable())
        earlier.join();
}

}
