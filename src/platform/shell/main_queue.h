#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace kavrion::shell {

// Work handed to the main thread from any thread and run there in the order it was posted. The
// backend supplies the wake-up: a way to have drain() called soon on the main thread.
class MainQueue {
public:
    explicit MainQueue(std::function<void()> wake);
    MainQueue(MainQueue const&) = delete;
    MainQueue& operator=(MainQueue const&) = delete;

    // Any thread. False once the queue is closed: the work will never run.
    bool post(std::function<void()> work);

    // Main thread: runs the work queued so far, in order. False when a piece of it called stop():
    // what came after it stays unrun, and the event loop is to end.
    bool drain();
    // Main thread, from posted work.
    void stop() { m_stopped = true; }

    // No more work is taken; what is still queued is dropped unrun, so answers waiting on it learn
    // that it never will.
    void close();

private:
    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    bool m_wake_pending = false;
    bool m_closed = false;
    bool m_stopped = false; // main thread only
};

}
