#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kavrion::native_api {

struct CookieAttribute {
    std::string_view name; // as written; matched without regard to ASCII case
    std::optional<std::string_view> value; // none without "="
};

// One Set-Cookie value split the way RFC 6265 splits it; views into that value.
struct SetCookie {
    std::string_view name;
    std::string_view value;
    std::vector<CookieAttribute> attributes; // in order, repeated ones included

    // The last attribute of that name, which is the one that counts; none when there is none.
    std::optional<CookieAttribute> last(std::string_view attribute) const;
    bool has(std::string_view attribute) const { return last(attribute).has_value(); }
};

// The part before the first ";" split at its first "=" into name and value, each later ";" piece
// an attribute split at its first "="; everything trimmed of spaces and tabs, nothing decoded.
// None when the first part has no "=" or an empty name.
std::optional<SetCookie> parse_set_cookie(std::string_view header_value);

}
