/*
 * Tests ChangeCounter, whose watchers complete once the counter is raised after they were taken or
 * once it is destroyed. It also tests WakeSignal, which keeps at most one pending raise for the
 * next wait.
 */
#include "tasks/change_counter.h"
#include "tasks/wake_signal.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace kavrion::tasks;

TEST(ChangeCounter, CompletesTheWatchersTakenBeforeARaiseOnly)
{
    ChangeCounter counter;
    auto const before = counter.watch();
    EXPECT_FALSE(before.completed());
    counter.raise();
    auto const after = counter.watch();
    EXPECT_TRUE(before.completed());
    EXPECT_FALSE(after.completed());
    before.wait(); // returns at once
}

TEST(ChangeCounter, WakesEveryWaitingWatcherAndCompletesThemWhenItGoes)
{
    auto counter = std::make_unique<ChangeCounter>();
    auto const first = counter->watch();
    auto const second = counter->watch();
    std::thread waiter_one([&] { first.wait(); });
    std::thread waiter_two([&] { second.wait(); });
    counter->raise();
    waiter_one.join();
    waiter_two.join();

    // A watcher taken after the raise is still waiting, and destroying the counter through reset
    // must release it.
    auto const orphan = counter->watch();
    std::thread waiter_three([&] { orphan.wait(); });
    counter.reset();
    waiter_three.join();
    EXPECT_TRUE(orphan.completed());
}

TEST(WakeSignal, KeepsOneRaiseForTheNextWait)
{
    WakeSignal wake;
    EXPECT_FALSE(wake.try_wait());
    wake.raise();
    wake.raise();
    wake.wait();
    EXPECT_FALSE(wake.try_wait()) << "two raises before a wait wake one wait";

    // The raise may come before or after the thread starts waiting; either way the wait returns
    // and consumes it.
    std::thread waiter([&] { wake.wait(); });
    wake.raise();
    waiter.join();
    EXPECT_FALSE(wake.try_wait()) << "the waiter took the raise";
}

TEST(ChangeCounter, CallsItsWakersAtEveryRaiseAndWhenItGoesUntilTheyAreDropped)
{
    int calls = 0;
    auto counter = std::make_unique<ChangeCounter>();
    auto const watcher = counter->watch();
    auto waker = watcher.on_raise([&calls] { ++calls; });
    counter->raise();
    counter->raise();
    EXPECT_EQ(calls, 2);
    // Resetting the waker handle unregisters its callback, so the third raise leaves calls at 2.
    waker.reset();
    counter->raise();
    EXPECT_EQ(calls, 2);
    auto last = watcher.on_raise([&calls] { ++calls; });
    // Destroying the counter calls the still-registered waker once, taking calls from 2 to 3.
    counter.reset();
    EXPECT_EQ(calls, 3);
    last.reset(); // after its counter went
}
