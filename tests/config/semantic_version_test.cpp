/*
 * Checks parse_semantic_version and the ordering of SemanticVersion. It covers the parts of a full
 * version text, precedence pairs compared in both directions, build metadata being ignored in
 * comparisons, and a list of texts the parser must refuse.
 */
#include "config/semantic_version.h"

#include <gtest/gtest.h>

namespace kavrion::config {
namespace {

    // Calls value() without a check, so it is only for texts that are expected to parse.
    SemanticVersion version(std::string_view text) { return parse_semantic_version(text).value(); }

    TEST(SemanticVersion, ReadsTheParts)
    {
        auto const parsed = version("0.7.6-beta.2+build.17");
        EXPECT_EQ(parsed.major, 0u);
        EXPECT_EQ(parsed.minor, 7u);
        EXPECT_EQ(parsed.patch, 6u);
        EXPECT_EQ(parsed.pre_release, "beta.2");
        EXPECT_EQ(parsed.build, "build.17");
    }

    // The pairs below cover numeric rather than textual comparison (0.7.9 below 0.7.10), a
    // pre-release below its release, a shorter identifier list below a longer one, a numeric
    // identifier below an alphanumeric one (1 below 1a), and the largest 64-bit major value.
    struct Order {
        char const* older;
        char const* newer;
    };

    // Each pair in rising precedence.
    constexpr Order orders[] = {
        { "0.7.6", "0.7.7" },
        { "0.7.6", "0.8.0" },
        { "0.7.6", "1.0.0" },
        { "0.7.9", "0.7.10" },
        { "0.7.7-beta", "0.7.7" },
        { "0.7.7-alpha", "0.7.7-beta" },
        { "0.7.7-alpha", "0.7.7-alpha.1" },
        { "0.7.7-alpha.2", "0.7.7-alpha.10" },
        { "0.7.7-alpha.10", "0.7.7-alpha.beta" },
        { "0.7.7-rc.1", "0.7.7-rc.1a" },
        { "18446744073709551614.0.0", "18446744073709551615.0.0" },
    };

    TEST(SemanticVersion, OrdersByPrecedence)
    {
        for (auto const& c : orders) {
            SCOPED_TRACE(std::string(c.older) + " < " + c.newer);
            EXPECT_LT(version(c.older), version(c.newer));
            EXPECT_GT(version(c.newer), version(c.older));
        }
    }

    // The build part takes no part in equality or precedence. A rebuilt 0.7.6 is therefore neither
    // newer than the configured 0.7.6 nor different from it.
    TEST(SemanticVersion, OnlyANewerOfferCountsAsNewer)
    {
        auto const configured = version("0.7.6");
        EXPECT_TRUE(version("0.7.7") > configured);
        EXPECT_FALSE(version("0.7.6") > configured);
        EXPECT_FALSE(version("0.7.6+rebuilt") > configured);
        EXPECT_EQ(version("0.7.6+rebuilt"), configured);
    }

    // Texts that must fail: too few or too many parts, a prefix, leading zeros in numbers and in
    // numeric pre-release identifiers, empty parts after a sign, an empty identifier, an
    // underscore, surrounding spaces, a non-digit, and a major one past the 64-bit maximum.
    constexpr char const* malformed[] = {
        "",
        "0.7",
        "0.7.6.1",
        "v0.7.6",
        "0.07.6",
        "00.7.6",
        "0.7.-6",
        "0.7.6-",
        "0.7.6+",
        "0.7.6-beta..1",
        "0.7.6-01",
        "0.7.6-beta_1",
        " 0.7.6",
        "0.7.6 ",
        "0.7.x",
        "18446744073709551616.0.0",
    };

    TEST(SemanticVersion, RefusesMalformedTexts)
    {
        for (auto const* text : malformed) {
            SCOPED_TRACE(text);
            // The result tests false when parsing fails.
            EXPECT_FALSE(parse_semantic_version(text));
        }
    }

}
}
