/*
 * Tests the endpoint table's guarded state: a preferred endpoint that lasts a minute, and
 * per-endpoint cool-down start times that decide the probe order. It also tests the probe lock's
 * timed acquire. A fixture lambda drives the table's clock, so every expiry is checked to the
 * exact second. Poisoning a guard checks what each query returns when its state cannot be read.
 */
#include "native_transport/endpoint_table.h"
#include "native_transport/poisoned_lock.h"

#include <gtest/gtest.h>

namespace kavrion::native_transport {
namespace {

    using namespace std::chrono_literals;
    using Order = std::array<EndpointIndex, 2>;

    constexpr auto primary = EndpointIndex::Primary;
    constexpr auto legacy = EndpointIndex::Legacy;
    constexpr Order primary_first { primary, legacy };
    constexpr Order legacy_first { legacy, primary };

    // A table whose clock moves only when the test says.
    struct TableAtFixedTime : ::testing::Test {
        Instant now = Instant() + 1h;
        EndpointTable table { [this] { return now; } };
    };

    TEST_F(TableAtFixedTime, PreferredLastsAMinute)
    {
        EXPECT_EQ(preferred_endpoint(table), std::nullopt);
        // Succeeds here because the guard is usable; the poisoned case further down returns false
        // instead.
        ASSERT_TRUE(prefer_endpoint(table, legacy));
        now += 59s;
        EXPECT_EQ(preferred_endpoint(table), legacy);
        now += 1s;
        EXPECT_EQ(preferred_endpoint(table), std::nullopt);
    }

    TEST_F(TableAtFixedTime, FailureWithdrawsOnlyThatEndpointFromPreferred)
    {
        ASSERT_TRUE(prefer_endpoint(table, primary));
        // Marking the legacy leaves a primary preference in place. Only a failure of the preferred
        // endpoint itself withdraws it.
        mark_endpoint_failed(table, legacy);
        EXPECT_EQ(preferred_endpoint(table), primary);
        mark_endpoint_failed(table, primary);
        EXPECT_EQ(preferred_endpoint(table), std::nullopt);
    }

    TEST_F(TableAtFixedTime, OrderFollowsTheCoolDowns)
    {
        struct Step {
            char const* name;
            std::chrono::seconds wait;
            std::optional<EndpointIndex> fails;
            Order order;
        };
        // Trace with t at the first primary failure. After 59s it still leads; at 60s it is over.
        // The primary fails again at t+60 and the legacy at t+70; the older cool-down goes first,
        // so the primary leads. The primary fails at t+80, so the legacy leads. At t+130 the
        // legacy's cool-down ends but the primary's runs until t+140, so the legacy still leads.
        // At t+140 both are over and the order goes back to the primary first.
        Step const steps[] = {
            { "fresh table", 0s, std::nullopt, primary_first },
            { "primary failed", 0s, primary, legacy_first },
            { "still cooling down", 59s, std::nullopt, legacy_first },
            { "cool-down over", 1s, std::nullopt, primary_first },
            { "primary fails again", 0s, primary, legacy_first },
            { "legacy fails later", 10s, legacy, primary_first },
            { "primary fails later still", 10s, primary, legacy_first },
            { "legacy's cool-down over", 50s, std::nullopt, legacy_first },
            { "both over", 10s, std::nullopt, primary_first },
        };
        for (auto const& step : steps) {
            SCOPED_TRACE(step.name);
            now += step.wait;
            if (step.fails)
                mark_endpoint_failed(table, *step.fails);
            EXPECT_EQ(endpoint_probe_order(table), step.order);
        }
    }

    TEST_F(TableAtFixedTime, ATieGoesToThePrimary)
    {
        // Marking the legacy first shows that call order does not break the tie: equal instants
        // always go to the primary.
        mark_endpoint_failed(table, legacy);
        mark_endpoint_failed(table, primary);
        EXPECT_EQ(endpoint_probe_order(table), primary_first);
    }

    TEST_F(TableAtFixedTime, UnusableLocksFallBackToSafeAnswers)
    {
        ASSERT_TRUE(prefer_endpoint(table, primary));
        mark_endpoint_failed(table, primary);
        // With the preferred guard poisoned, reads give nullopt and writes report false.
        testing::poison(table.preferred);
        EXPECT_EQ(preferred_endpoint(table), std::nullopt);
        EXPECT_FALSE(prefer_endpoint(table, legacy));
        // The cool-down still counts when only the preferred entry is unusable.
        EXPECT_EQ(endpoint_probe_order(table), legacy_first);
        now += 1s;
        // The legacy is marked one second after the primary, so the primary's older cool-down puts
        // it first.
        mark_endpoint_failed(table, legacy);
        EXPECT_EQ(endpoint_probe_order(table), primary_first);

        testing::poison(table.cool_down);
        // Once the cool-down guard is poisoned, this mark has no effect and the order falls back
        // to the primary first.
        mark_endpoint_failed(table, primary);
        EXPECT_EQ(endpoint_probe_order(table), primary_first);
    }

    TEST(ProbeLock, AWaiterGivesUpAtItsDeadline)
    {
        ProbeLock lock;
        auto const soon = [] { return std::chrono::steady_clock::now() + 20ms; };
        // Each attempt gets a 20ms deadline. A second acquire while the lock is held must time
        // out, and resetting the holder frees the lock for the next one.
        auto held = lock.acquire_until(soon());
        ASSERT_TRUE(held);
        EXPECT_FALSE(lock.acquire_until(soon()));
        held.reset();
        EXPECT_TRUE(lock.acquire_until(soon()));
    }

}
}
