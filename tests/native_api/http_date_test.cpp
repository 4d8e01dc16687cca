/*
 * Checks that parse_http_date maps the standard HTTP date form and the two older forms it accepts
 * (dash-separated with a long weekday, and the asctime layout) to Unix seconds, and refuses
 * everything else with no value.
 */
#include "native_api/http_date.h"

#include <gtest/gtest.h>

namespace kavrion::native_api {
namespace {

    TEST(HttpDate, TheStandardAndTheObsoleteForms)
    {
        // Every accepted form of this instant must give the same count.
        constexpr std::int64_t november_1994 = 784111777; // 1994-11-06 08:49:37 UTC
        struct Case {
            char const* text;
            std::optional<std::int64_t> seconds;
        };
        // In the long-weekday form a two-digit year is read as '70' giving 1970 and '00' giving
        // 2000, while the standard form needs a four-digit year and a two-digit day. Names match
        // in any case, the zone must be GMT, and instants before 1970 come out negative.
        // Impossible days, hour 24, minute or second 60, a trailing space, a missing weekday and a
        // single space before a one-digit asctime day are all refused.
        Case const cases[] = {
            { "Sun, 06 Nov 1994 08:49:37 GMT", november_1994 },
            { "Sunday, 06-Nov-94 08:49:37 GMT", november_1994 },
            { "Sun, 06-Nov-1994 08:49:37 GMT", november_1994 },
            { "Sun Nov  6 08:49:37 1994", november_1994 },
            { "Sun Nov 06 08:49:37 1994", november_1994 },
            { "sun, 06 nov 1994 08:49:37 gmt", november_1994 },
            { "Thu, 01 Jan 1970 00:00:00 GMT", 0 },
            { "Wed, 31 Dec 1969 23:59:59 GMT", -1 },
            { "Thursday, 01-Jan-70 00:00:00 GMT", 0 },
            { "Saturday, 01-Jan-00 00:00:00 GMT", 946684800 },
            { "Tue, 29 Feb 2028 12:00:00 GMT", 1835438400 },
            { "Fri, 31 Dec 9999 23:59:59 GMT", 253402300799 },
            { "Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt },
            { "Sun, 06 Nov 1994 08:49:37", std::nullopt },
            { "Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt },
            { "Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt },
            { "Sun, 06 Nov 94 08:49:37 GMT", std::nullopt },
            { "Sun, 29 Feb 2027 08:49:37 GMT", std::nullopt },
            { "Sun, 31 Apr 2027 08:49:37 GMT", std::nullopt },
            { "Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt },
            { "Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt },
            { "Sun, 06 Nov 1994 08:49:60 GMT", std::nullopt },
            { "Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt },
            { "Xyz, 06 Nov 1994 08:49:37 GMT", std::nullopt },
            { "06 Nov 1994 08:49:37 GMT", std::nullopt },
            { "Sun Nov 6 08:49:37 1994", std::nullopt },
            { "", std::nullopt },
            { "0", std::nullopt },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(parse_http_date(c.text), c.seconds);
        }
    }

}
}
