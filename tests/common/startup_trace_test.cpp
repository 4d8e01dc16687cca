#include "common/startup_trace.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

using namespace kavrion;

namespace {

// Readers split a line on blanks: a phase's name is one word, and no two phases share one.
TEST(StartupTrace, PhaseNamesAreSingleDistinctWords)
{
    std::set<std::string_view> seen;
    for (int phase = 0; phase <= static_cast<int>(startup_trace::Phase::Shown); ++phase) {
        auto const name = startup_trace::phase_name(static_cast<startup_trace::Phase>(phase));
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(' '), std::string_view::npos) << name;
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST(StartupTrace, WritesOneLinePerMarkWhenSwitchedOn)
{
    ::setenv("KAVRION_STARTUP_TRACE", "1", 1);
    ::testing::internal::CaptureStderr();
    startup_trace::mark(startup_trace::Phase::WindowCreated, "main");
    startup_trace::mark(startup_trace::Phase::Ready);
    std::string const written = ::testing::internal::GetCapturedStderr();
    std::regex const expected(
        R"(kavrion-startup (\d+\.\d{3}) window-created main\nkavrion-startup (\d+\.\d{3}) ready\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(written, match, expected)) << written;
    EXPECT_LE(std::stod(match[1]), std::stod(match[2])) << "the clock runs forward";
}

}
