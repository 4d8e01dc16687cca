#include "common/guarded.h"

#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kavrion;

TEST(Guarded, SerialisesChangesFromManyThreads)
{
    Guarded<int> counter(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                ++**counter.lock();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(**counter.lock(), 4000);
}

TEST(Guarded, IsPoisonedByAnExceptionThatUnwindsThroughAHeldGuard)
{
    Guarded<std::vector<int>> values;
    try {
        auto guard = values.lock();
        (*guard)->push_back(1);
        throw std::runtime_error("half-way");
    } catch (std::runtime_error const&) {
    }
    EXPECT_TRUE(values.is_poisoned());
    EXPECT_FALSE(values.lock().has_value());
    // A reader that only copies still gets the value, and leaves it poisoned.
    EXPECT_EQ(*values.lock_even_if_poisoned(), std::vector<int> { 1 });
    EXPECT_TRUE(values.is_poisoned());
}

TEST(Guarded, StaysUsableWhenTheExceptionIsCaughtInsideTheGuard)
{
    Guarded<int> value(1);
    {
        auto guard = value.lock();
        try {
            throw std::runtime_error("handled");
        } catch (std::runtime_error const&) {
            **guard = 2;
        }
    }
    EXPECT_FALSE(value.is_poisoned());
    EXPECT_EQ(**value.lock(), 2);
}

TEST(Guarded, TryLockGivesNothingWhileHeldOrOncePoisoned)
{
    Guarded<int> value(1);
    {
        auto held = value.lock();
        EXPECT_FALSE(std::async(std::launch::async, [&] { return value.try_lock().has_value(); }).get());
    }
    EXPECT_TRUE(value.try_lock().has_value());
    try {
        auto guard = value.try_lock();
        throw std::runtime_error("half-way");
    } catch (std::runtime_error const&) {
    }
    EXPECT_TRUE(value.is_poisoned());
    EXPECT_FALSE(value.try_lock().has_value());
    EXPECT_TRUE(value.is_poisoned());
}
