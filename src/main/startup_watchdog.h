#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kavrion {

// Runs `expired` on a thread of its own when start-up has not disarmed it within the limit. A
// display that accepts the connection and then never answers holds the toolkit's connect forever;
// this ends such a start-up instead.
class StartupWatchdog {
public:
    StartupWatchdog(std::chrono::milliseconds limit, std::function<void()> expired);
    StartupWatchdog(StartupWatchdog const&) = delete;
    StartupWatchdog& operator=(StartupWatchdog const&) = delete;
    ~StartupWatchdog(); // disarms

    void disarm();

private:
    std::mutex m_mutex;
    std::condition_variable m_disarmed_signal;
    bool m_disarmed = false;
    std::thread m_thread;
};

}
