#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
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
    };

public:
    class Watcher {
    public:
        bool completed() const
        {
            return m_shared->gone.load(std::memory_order_acquire)
                || m_shared->version.load(std::memory_order_acquire) != m_version;
        }

        // Until the watcher completes.
        void wait() const
        {
            std::unique_lock lock(m_shared->mutex);
            m_shared->changed.wait(lock, [this] { return completed(); });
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
        m_shared->changed.notify_all();
    }

    void raise()
    {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->version.fetch_add(1, std::memory_order_acq_rel);
        }
        m_shared->changed.notify_all();
    }

    Watcher watch() const { return Watcher(m_shared); }

private:
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}
