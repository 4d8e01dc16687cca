#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::native_api {

// An HTTP date in GMT as Unix seconds: the standard form "Sun, 06 Nov 1994 08:49:37 GMT" and the
// obsolete ones cookies still carry: "Sunday, 06-Nov-94 08:49:37 GMT" (years 70 to 99 are 19xx,
// the others 20xx), "Sun, 06-Nov-1994 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994". Names of days
// and months in any letter case; the day name is not checked against the date.
std::optional<std::int64_t> parse_http_date(std::string_view text);

}
