/*
 * Checks the shell's task primitives. A WorkerPool must finish its queue before it is destroyed
 * and must be able to run four tasks at once. TaskRuntime must hand a blocking result back to a
 * spawned task, TaskLock must admit one holder, and OneShot must report a sender that was dropped
 * without sending.
 */
#include "platform/shell/tasks.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>

using namespace kavrion::shell;

TEST(WorkerPool, RunsEverythingQueuedBeforeItGoes)
{
    std::atomic<int> ran { 0 };
    {
        // Leaving this block destroys the pool, and the count must already be 100 afterwards, so
        // destruction waits for every queued task.
        WorkerPool pool("test", 3);
        for (int i = 0; i < 100; ++i)
            pool.submit([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 100);
}

TEST(WorkerPool, StartsAThreadWhenEveryWorkerIsBusy)
{
    WorkerPool pool("test", 4);
    // Each task blocks until all four have counted down, so the test ends only if four tasks run
    // at the same time.
    std::latch all_running(4);
    for (int i = 0; i < 4; ++i) {
        pool.submit([&] {
            all_running.count_down();
            all_running.wait(); // would never return if the four ran one after another
        });
    }
    all_running.wait();
}

TEST(TaskRuntime, RunsBlockingWorkAndHandsBackItsResult)
{
    TaskRuntime tasks;
    std::promise<int> result;
    // run_blocking is called from inside a spawned task, and the promise carries its value back to
    // the test thread.
    tasks.spawn([&] { result.set_value(tasks.run_blocking([] { return 6 * 7; })); });
    EXPECT_EQ(result.get_future().get(), 42);
}

TEST(TaskLock, HasOneHolder)
{
    TaskLock lock;
    auto held = lock.try_lock();
    ASSERT_TRUE(held.has_value());
    EXPECT_FALSE(lock.try_lock().has_value());
    // Resetting the optional drops the guard, which frees the lock for the next try_lock.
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
        // The sender goes out of scope without sending, so receive gives nullopt instead of
        // waiting forever.
        auto sender = dropped.sender();
    }
    EXPECT_EQ(dropped.receive(), std::nullopt);
}
