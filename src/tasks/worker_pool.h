#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace kavrion::tasks {

// Threads that run queued work. A thread is started when work arrives and none is idle, up to a
// limit; idle threads end after a while. The destructor waits for every queued piece of work and
// joins every thread: a pool is gone only once its threads are, their exit handlers included.
class WorkerPool {
public:
    WorkerPool(
        std::string name, std::size_t max_threads, std::chrono::milliseconds idle_timeout = std::chrono::seconds(10));
    WorkerPool(WorkerPool const&) = delete;
    WorkerPool& operator=(WorkerPool const&) = delete;
    ~WorkerPool();

    void submit(std::function<void()> work);

private:
    using Threads = std::list<std::thread>;

    void work_loop(Threads::iterator self);
    void end_thread(Threads::iterator self, std::unique_lock<std::mutex>& lock);

    std::string m_name;
    std::size_t m_max_threads;
    std::chrono::milliseconds m_idle_timeout;
    std::mutex m_mutex;
    std::condition_variable m_work_ready;
    std::condition_variable m_threads_done;
    std::deque<std::function<void()>> m_queue;
    Threads m_threads; // those still in their loop
    // The thread that left its loop last. The next one to leave joins it, and the destructor joins
    // the last: each ended thread is joined without anyone waiting on a thread still at work.
    std::thread m_ended;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

}
