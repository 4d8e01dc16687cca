#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace kavrion::tasks {

// A counter that cancels work: raising it completes every watcher taken before, and none taken
// after. A watcher also completes once its counter is gone. Taking a watcher takes no lock; the
// lock is held only while the counter is raised, and the watchers are woken after it is released.
class ChangeCounter {
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::atomic<std::uint64_t> version { 0 };
        std::atomic<bool> gone { false };
        // Wakers of waits that are not on the condition: held only while one is added, removed or
        // called, never while the counter's own lock is held.
        std::mutex wakers_mutex;
        std::map<std::uint64_t, std::function<void()>> wakers;
        std::uint64_t next_waker = 0;

        void wake_all()
        {
            changed.notify_all();
            std::lock_guard lock(wakers_mutex);
            for (auto const& [id, wake] : wakers)
                wake();
        }
    };

public:
    // While it lives, its function is called after every raise and when the counter goes, on the
    // raising thread. The function must not raise the same counter.
    class Waker {
    public:
        Waker(Waker const&) = delete;
        Waker& operator=(Waker const&) = delete;
        ~Waker()
        {
            std::lock_guard lock(m_shared->wakers_mutex);
            m_shared->wakers.erase(m_id);
        }

    private:
        friend class ChangeCounter;
        Waker(std::shared_ptr<Shared> shared, std::function<void()> wake)
            : m_shared(std::move(shared))
        {
            std::lock_guard lock(m_shared->wakers_mutex);
            m_id = m_shared->next_waker++;
            m_shared->wakers.emplace(m_id, std::move(wake));
        }

        std::shared_ptr<Shared> m_shared;
        std::uint64_t m_id = 0;
    };

    class Watcher {
    public:
        bool completed() const
        {
            return m_shared->gone.load(std::memory_order_acquire)
                || m_shared->version.load(std::memory_order_acquire) != m_version;
        }

        // A wait elsewhere (a socket poll, another signal) learns of the counter's raises through
        // wake. Take the waker before checking completed(), so that no raise falls between the
        // check and the wait.
        std::unique_ptr<Waker> on_raise(std::function<void()> wake) const
        {
            return std::unique_ptr<Waker>(new Waker(m_shared, std::move(wake)));
        }

        // Until the watcher completes.
        void wait() const
        {
            std::unique_lock lock(m_shared->mutex);
            m_shared->changed.wait(lock, [this] { return completed(); });
        }

        // Until the watcher completes or the time has passed; true when it completed.
        template<typename Rep, typename Period>
        bool wait_for(std::chrono::duration<Rep, Period> time) const
        {
            std::unique_lock lock(m_shared->mutex);
            return m_shared->changed.wait_for(lock, time, [this] { return completed(); });
        }

    private:
        friend class ChangeCounter;
        explicit Watcher(std::shared_ptr<Shared> shared)
            : m_shared(std::move(shared))
            , m_version(m_shared->version.load(std::memory_order_acquire))
        {
        }

        std::shared_ptr<Shared> m_shared;
        std::uint64_t m_version;
    };

    ChangeCounter() = default;
    ChangeCounter(ChangeCounter const&) = delete;
    ChangeCounter& operator=(ChangeCounter const&) = delete;
    ~ChangeCounter()
    {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->gone.store(true, std::memory_order_release);
        }
        m_shared->wake_all();
    }

    void raise()
    {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->version.fetch_add(1, std::memory_order_acq_rel);
        }
        m_shared->wake_all();
    }

    Watcher watch() const { return Watcher(m_shared); }

private:
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}
