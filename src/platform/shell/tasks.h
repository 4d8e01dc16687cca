#pragma once

#include "platform/shell/worker_pool.h"

#include <future>
#include <optional>
#include <semaphore>
#include <type_traits>
#include <utility>

namespace kavrion::shell {

// Where commands and their work run: asynchronous commands on the task workers, blocking file,
// device and image work on the blocking pool.
class TaskRuntime {
public:
    TaskRuntime();

    void spawn(std::function<void()> task) { m_workers.submit(std::move(task)); }
    void spawn_blocking(std::function<void()> work) { m_blocking.submit(std::move(work)); }

    // From a task: runs work on the blocking pool and waits for its result.
    template<typename Work>
    auto run_blocking(Work work) -> std::invoke_result_t<Work>
    {
        using Value = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Value()>>(std::move(work));
        auto result = task->get_future();
        spawn_blocking([task] { (*task)(); });
        return result.get();
    }

private:
    WorkerPool m_blocking;
    WorkerPool m_workers; // declared last: its tasks may still hand work to the blocking pool
};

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

// One answer from one thread to another. receive() gives nothing when the sender was dropped
// without answering (the event loop ended before it ran the work).
template<typename T>
class OneShot {
public:
    OneShot()
        : m_state(std::make_shared<std::promise<T>>())
        , m_future(m_state->get_future())
    {
    }

    // A copyable handle for the closure that answers.
    class Sender {
    public:
        explicit Sender(std::shared_ptr<std::promise<T>> state)
            : m_state(std::move(state))
        {
        }
        void send(T value) const { m_state->set_value(std::move(value)); }

    private:
        std::shared_ptr<std::promise<T>> m_state;
    };

    Sender sender() { return Sender(std::exchange(m_state, nullptr)); }

    std::optional<T> receive()
    {
        try {
            return m_future.get();
        } catch (std::future_error const&) {
            return std::nullopt;
        }
    }

private:
    std::shared_ptr<std::promise<T>> m_state;
    std::future<T> m_future;
};

}
