/*
 * Checks two parsers of process text: parse_session_id accepts only a bare unsigned decimal that
 * fits in 32 bits, with one trailing newline at most and no sign, space or leading zero.
 * parse_real_user reads the first number after a line that begins with "Uid:", and nothing when
 * that number is missing or not a number.
 */
#include "platform/processes/proc_files.h"

#include <gtest/gtest.h>

using namespace kavrion::processes;

TEST(ProcFiles, ReadTheSessionAndTheRealUser)
{
    struct Case {
        char const* text;
        std::optional<std::uint32_t> session;
    };
    Case const sessions[] = {
        { "3\n", 3 },
        { "4294967295", 4294967295u },
        { "0\n", 0 },
        { "029496", std::nullopt },
        { "00", std::nullopt },
        { "", std::nullopt },
        { "4294967296\n", std::nullopt },
        { " 3\n", std::nullopt },
        { "3\n\n", std::nullopt },
        { "-1", std::nullopt },
    };
    for (auto const& c : sessions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_session_id(c.text), c.session);
    }
    // The same Case type serves here, its session field holding the expected user id; the third
    // row puts "Uid:" inside the Name line, and only the line that starts with it counts, giving 7
    // and not 5.
    Case const users[] = {
        { "Name:\tbash\nUid:\t1000\t0\t0\t0\nGid:\t1000\t1000\t1000\t1000\n", 1000 },
        { "Uid:\t0\t0\t0\t0", 0 },
        { "Name:\tUid:\t5\nUid:\t7\t7\t7\t7\n", 7 },
        { "Name:\tbash\n", std::nullopt },
        { "Uid:\t\n", std::nullopt },
        { "Uid:\tx\t0\n", std::nullopt },
    };
    for (auto const& c : users) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_real_user(c.text), c.session);
    }
}
