#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace kavrion::tasks {

// Threads that run queued work. A thread is started when work arrives and none is idle, up to a
// limit; idle threads end after a while. The destructor waits for every queued piece of work.
class WorkerPool {
public:
    WorkerPool(
        std::string name, std::size_t max_threads, std::chrono::milliseconds idle_timeout = std::chrono::seconds(10));
    WorkerPool(WorkerPool const&) = delete;
    WorkerPool& operator=(WorkerPool const&) = delete;
    ~WorkerPool();

    void submit(std::function<void()> work);

private:
    void work_loop();

    std::string m_name;
    std::size_t m_max_threads;
    std::chrono::milliseconds m_idle_timeout;
    std::mutex m_mutex;
    std::condition_variable m_work_ready;
    std::condition_variable m_threads_done;
    std::deque<std::function<void()>> m_queue;
    std::size_t m_threads = 0;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

}
