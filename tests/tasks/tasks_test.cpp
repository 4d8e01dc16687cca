#include "tasks/busy_guard.h"
#include "tasks/one_shot.h"
#include "tasks/task_lock.h"
#include "tasks/task_runtime.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace kavrion::tasks;
using namespace std::chrono_literals;

TEST(WorkerPool, RunsEverythingQueuedBeforeItGoes)
{
    std::atomic<int> ran { 0 };
    {
        WorkerPool pool("test", 3);
        for (int i = 0; i < 100; ++i)
            pool.submit([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 100);
}

TEST(WorkerPool, StartsAThreadWhenEveryWorkerIsBusy)
{
    constexpr int workers = 4;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    bool released = false;
    WorkerPool pool("test", workers);
    for (int i = 0; i < workers; ++i) {
        pool.submit([&] {
            std::unique_lock lock(mutex);
            ++running;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        });
    }
    bool all_at_once = false;
    {
        std::unique_lock lock(mutex);
        // Run one after another, the pieces of work would never be all running: the bound only
        // keeps a broken pool from holding the test until its time-out.
        all_at_once = changed.wait_for(lock, 30s, [&] { return running == workers; });
        released = true;
    }
    changed.notify_all();
    EXPECT_TRUE(all_at_once) << running << " of " << workers << " ran at the same time";
}

namespace {

// A thread's exit handler that runs late, as OpenSSL's and libcurl's may: it
// marks when it begins and when it is done.
struct LateExitHandler {
    std::atomic<bool>* began = nullptr;
    std::atomic<bool>* done = nullptr;

    ~LateExitHandler()
    {
        if (!began)
            return;
        began->store(true);
        began->notify_all();
        // The window in which a pool that does not join would already be gone.
        std::this_thread::sleep_for(200ms);
        done->store(true);
    }
};

thread_local LateExitHandler late_exit_handler;

}

// Whether its thread ended with the pool or on its own while idle, a pool is gone only once the
// thread's exit handlers have run: at the program's exit nothing of a pool is still running.
TEST(WorkerPool, IsGoneOnlyOnceItsThreadsHaveEnded)
{
    for (bool const ends_idle : { false, true }) {
        std::atomic<bool> began { false };
        std::atomic<bool> done { false };
        {
            WorkerPool pool("test", 1, ends_idle ? 1ms : 10s);
            pool.submit([&] {
                late_exit_handler.began = &began;
                late_exit_handler.done = &done;
            });
            if (ends_idle)
                began.wait(false);
        }
        EXPECT_TRUE(done.load()) << (ends_idle ? "a thread that ended while idle" : "a thread ended by the pool");
    }
}

TEST(TaskRuntime, RunsBlockingWorkAndHandsBackItsResult)
{
    TaskRuntime tasks;
    std::promise<int> result;
    tasks.spawn([&] { result.set_value(tasks.run_blocking([] { return 6 * 7; })); });
    EXPECT_EQ(result.get_future().get(), 42);
}

TEST(TaskRuntime, ATaskThatThrowsEndsAloneAndReleasesWhatItHeld)
{
    TaskRuntime tasks;
    std::promise<void> released;
    auto held = std::shared_ptr<void>(nullptr, [&](void*) { released.set_value(); });
    tasks.spawn([held = std::move(held)] { throw std::runtime_error("broken task"); });
    tasks.spawn_blocking([] { throw 7; });
    EXPECT_EQ(released.get_future().wait_for(30s), std::future_status::ready);

    std::promise<std::string> caught;
    tasks.spawn([&] {
        try {
            tasks.run_blocking([]() -> int { throw std::logic_error("broken work"); });
        } catch (std::logic_error const& error) {
            caught.set_value(error.what());
        }
    });
    EXPECT_EQ(caught.get_future().get(), "broken work");
}

TEST(TaskRuntime, RaisesStoppingSoThatATaskOfTheWholeRunEnds)
{
    bool ended = false;
    {
        TaskRuntime tasks;
        tasks.spawn([&tasks, &ended] {
            tasks.stopping().wait();
            ended = true;
        });
    }
    EXPECT_TRUE(ended);
}

TEST(TaskLock, HasOneHolder)
{
    TaskLock lock;
    auto held = lock.try_lock();
    ASSERT_TRUE(held.has_value());
    EXPECT_FALSE(lock.try_lock().has_value());
    held.reset();
    EXPECT_TRUE(lock.try_lock().has_value());
}

TEST(OneShot, TellsTheReceiverWhenTheSenderWasDropped)
{
    OneShot<int> answered;
    answered.sender().send(5);
    EXPECT_EQ(answered.receive(), 5);

    OneShot<int> dropped;
    {
        auto sender = dropped.sender();
    }
    EXPECT_EQ(dropped.receive(), std::nullopt);
}

TEST(OneShot, ATimedReceiveTellsAPassedDeadlineFromADroppedSender)
{
    OneShot<int> answered;
    answered.sender().send(5);
    auto const got = answered.receive_until(std::chrono::steady_clock::now() + 30s);
    EXPECT_EQ(got.receipt, Receipt::Answered);
    EXPECT_EQ(got.value, 5);

    OneShot<int> dropped;
    (void)dropped.sender();
    EXPECT_EQ(dropped.receive_until(std::chrono::steady_clock::now() + 30s).receipt, Receipt::Dropped);

    OneShot<int> waiting;
    auto sender = waiting.sender();
    EXPECT_EQ(waiting.receive_until(std::chrono::steady_clock::now()).receipt, Receipt::TimedOut);
}

TEST(BusyGuard, SetsAClearFlagOnceAndClearsItWhenItGoes)
{
    std::atomic<bool> flag { false };
    {
        auto guard = BusyGuard::try_take(flag);
        ASSERT_TRUE(guard);
        EXPECT_TRUE(flag);
        EXPECT_FALSE(BusyGuard::try_take(flag));
        auto moved = std::move(*guard);
        guard.reset(); // the moved-from guard leaves the flag alone
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flag);

    // Held by work that is discarded unrun, the flag is cleared all the same.
    auto work = [guard = std::make_shared<BusyGuard>(*BusyGuard::try_take(flag))] {};
    EXPECT_TRUE(flag);
    {
        auto discarded = std::move(work);
    }
    EXPECT_FALSE(flag);
}
