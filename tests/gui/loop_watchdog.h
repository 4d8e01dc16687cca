#pragma once

#include "platform/shell/app.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kavrion::testing {

// Ends the application's loop with code 2 if the test has not ended it within the limit, so that a
// page that never reports fails the test instead of holding it.
class LoopWatchdog {
public:
    LoopWatchdog(shell::App& app, std::chrono::seconds limit)
        : m_thread([this, &app, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [&] { return m_finished; }))
                app.exit(2);
        })
    {
    }
    LoopWatchdog(LoopWatchdog const&) = delete;
    LoopWatchdog& operator=(LoopWatchdog const&) = delete;
    ~LoopWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

}
