/*
 * Checks three session-state helpers against fixed inputs: which user ids in an account reply give
 * an account key, when a held session counts as current for a generation, and which Retry-After
 * values parse to seconds. The SessionState fixture builds an ApiState from an empty optional, a
 * default SessionRecord and a clock the test sets. Expiry is moved by assigning to clock. hold and
 * confirm take the record's lock the same way the code under test does.
 */
#include "native_api/account_key.h"
#include "native_api/api_reply.h"
#include "native_api/api_state.h"
#include "native_transport/poisoned_lock.h"

#include <gtest/gtest.h>

namespace kavrion::native_api {
namespace {

    constexpr std::int64_t now = 1'700'000'000;

    TEST(AccountKey, OnlyAWholePositiveUserIdNamesAnAccount)
    {
        struct Case {
            char const* reply;
            char const* key; // null: no key
        };
        // Ids from 1 up to 18446744073709551615 (the uint64 maximum), written as plain integers,
        // give a key. One past the maximum, zero, negatives, fraction or exponent forms even when
        // whole, strings, a missing or null user and a top-level array all give the error text.
        Case const cases[] = {
            { R"({"user":{"id":42,"name":"x"}})", "account-42" },
            { R"({"user":{"id":18446744073709551615}})", "account-18446744073709551615" },
            { R"({"user":{"id":18446744073709551616}})", nullptr },
            { R"({"user":{"id":0}})", nullptr },
            { R"({"user":{"id":-1}})", nullptr },
            { R"({"user":{"id":42.0}})", nullptr },
            { R"({"user":{"id":4.2e1}})", nullptr },
            { R"({"user":{"id":"42"}})", nullptr },
            { R"({"user":{}})", nullptr },
            { R"({"user":null})", nullptr },
            { R"({"id":42})", nullptr },
            { R"([{"user":{"id":42}}])", nullptr },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.reply);
            auto const key = account_key_from_reply(records::parse_json_value(c.reply).value());
            // A null key in a case means the reply must fail with that exact text, not merely
            // return no key.
            if (c.key)
                EXPECT_EQ(key.value(), c.key);
            else
                EXPECT_EQ(key.error().text(), "登录状态已失效，请重新登录后打开工作区");
        }
    }

    struct SessionState : ::testing::Test {
        std::int64_t clock = now;
        // The lambda captures this, so each later assignment to clock is what the state reads as
        // the current second.
        ApiState state { std::nullopt, SessionRecord(), [this] { return clock; } };

        void hold(std::int64_t expires_at, std::uint64_t generation)
        {
            auto record = state.record.lock();
            (*record)->generation = generation;
            // The generation is set before the session, so a confirm succeeds only when it is
            // given that same number.
            set_session(**record, { std::string(64, 'a'), expires_at });
        }

        Result<void> confirm(std::uint64_t generation, std::string key)
        {
            return confirm_session_account(**state.record.lock(), generation, std::move(key), clock);
        }
    };

    TEST_F(SessionState, ASessionIsCurrentOnlyConfirmedAliveAndAtItsGeneration)
    {
        // Expiry is one second after now: the session is live at now and expired once clock
        // reaches now + 1.
        hold(now + 1, 4);
        EXPECT_FALSE(session_still_current(state, 4)) << "never confirmed";
        // A confirm for an older generation is refused with the changed-state text and leaves the
        // session unconfirmed.
        EXPECT_EQ(confirm(3, "account-42").error().text(), "登录状态已变化，请重新登录");
        ASSERT_TRUE(confirm(4, "account-42"));
        EXPECT_TRUE(session_still_current(state, 4));
        EXPECT_FALSE(session_still_current(state, 3));
        EXPECT_EQ(confirmed_account_key(**state.record.lock(), clock), "account-42");

        clock = now + 1;
        EXPECT_FALSE(session_still_current(state, 4)) << "at the second of expiry";
        EXPECT_EQ(confirmed_account_key(**state.record.lock(), clock), std::nullopt);
        // Once the session has expired, even the matching generation can no longer be confirmed.
        EXPECT_EQ(confirm(4, "account-42").error().text(), "登录状态已变化，请重新登录");

        // With the record's lock poisoned, the session reads as not current.
        testing::poison(state.record);
        EXPECT_FALSE(session_still_current(state, 4));
    }

    TEST(RetryAfter, OnlyPlainDecimalSecondsCount)
    {
        struct Case {
            char const* value;
            std::optional<std::uint64_t> seconds;
        };
        // Only decimal digits with at most one leading plus count, and the result must fit in
        // uint64. HTTP-date forms, leading spaces, a sign alone, doubled signs, fractions and
        // non-ASCII bytes give no value.
        Case const cases[] = {
            { "120", 120 },
            { "+7", 7 },
            { "0", 0 },
            { "18446744073709551615", 18446744073709551615u },
            { "18446744073709551616", std::nullopt },
            { "-7", std::nullopt },
            { "7.5", std::nullopt },
            { " 7", std::nullopt },
            { "++7", std::nullopt },
            { "+", std::nullopt },
            { "", std::nullopt },
            { "Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt },
            { "7\x80", std::nullopt },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.value);
            EXPECT_EQ(retry_after_seconds(std::string_view(c.value)), c.seconds);
        }
        // A missing header also gives no value.
        EXPECT_EQ(retry_after_seconds(std::nullopt), std::nullopt);
    }

}
}
