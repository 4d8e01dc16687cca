#include "tasks/worker_pool.h"

#include <pthread.h>
#include <thread>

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
    m_threads_done.wait(lock, [&] { return m_threads == 0; });
}

void WorkerPool::submit(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    if (m_idle > 0 || m_threads >= m_max_threads) {
        m_work_ready.notify_one();
        return;
    }
    ++m_threads;
    std::thread([this] {
        ::pthread_setname_np(::pthread_self(), m_name.substr(0, 15).c_str());
        work_loop();
    }).detach();
}

void WorkerPool::work_loop()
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
    if (--m_threads == 0)
        m_threads_done.notify_all();
}

}
