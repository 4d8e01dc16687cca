#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

struct FormPair {
    std::string name;
    std::string value;

    bool operator==(FormPair const&) const = default;
};

// Splits application/x-www-form-urlencoded text (a URL query, without "?") the way browsers do:
// pieces between "&", empty pieces skipped, name and value split at the first "=", "+" read as a
// space, percent-escapes decoded, and ill-formed UTF-8 replaced with U+FFFD. Pairs keep their order.
std::vector<FormPair> parse_form_urlencoded(std::string_view text);

}
