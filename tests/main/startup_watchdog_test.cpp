/*
 * Checks that a StartupWatchdog runs its callback once its delay passes, and that neither disarm()
 * nor destruction before the delay lets the callback run.
 */
#include "main/startup_watchdog.h"

#include <future>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace std::chrono_literals;

TEST(StartupWatchdog, EndsAStartUpThatDoesNotGetThrough)
{
    std::promise<void> expired;
    StartupWatchdog watchdog(10ms, [&] { expired.set_value(); });
    // The 60-second wait only bounds a hung test; it is the 10 ms delay that should fire.
    EXPECT_EQ(expired.get_future().wait_for(60s), std::future_status::ready);
}

TEST(StartupWatchdog, StaysQuietOnceDisarmed)
{
    bool expired = false;
    {
        StartupWatchdog watchdog(1h, [&] { expired = true; });
        watchdog.disarm();
    }
    {
        StartupWatchdog watchdog(1h, [&] { expired = true; });
    }
    EXPECT_FALSE(expired);
}
