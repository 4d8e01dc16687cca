#pragma once

#include "platform/power/power_plans.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::power {

// The usual five groups of lower-case hexadecimal digits, without braces (36 characters).
std::string guid_text(Guid const& guid);
// The same form, in either case; none for anything else.
std::optional<Guid> guid_from_text(std::string_view text);

}
