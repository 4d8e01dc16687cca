/*
 * Splits a Set-Cookie header value into a name, a value and its attributes, and looks attributes
 * up by name. parse_set_cookie cuts the text at each ";" and hands every piece to split_at_equals.
 * Every part is a view into the header text, so the result must not outlive that string.
 */
#include "native_api/set_cookie.h"

#include "common/url_encoding.h"
#include "native_transport/http_message.h"

namespace kavrion::native_api {

using native_transport::trim_spaces_and_tabs;

namespace {

    // "name=value" at its first "=", both trimmed; no value without "=".
    CookieAttribute split_at_equals(std::string_view piece)
    {
        auto const equals = piece.find('=');
        if (equals == std::string_view::npos)
            return { trim_spaces_and_tabs(piece), std::nullopt };
        return { trim_spaces_and_tabs(piece.substr(0, equals)), trim_spaces_and_tabs(piece.substr(equals + 1)) };
    }

}

std::optional<CookieAttribute> SetCookie::last(std::string_view attribute) const
{
    // Searching from the back makes a repeated attribute's last value win. For example, "Path=/a;
    // path=/b" gives "/b".
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        if (url_detail::equals_ignoring_ascii_case(it->name, attribute))
            return *it;
    }
    return std::nullopt;
}

std::optional<SetCookie> parse_set_cookie(std::string_view header_value)
{
    auto const pair_end = header_value.find(';');
    auto const [name, value] = split_at_equals(header_value.substr(0, pair_end));
    // "abc" (no "=") and "=abc" (empty name) both give none.
    if (!value || name.empty())
        return std::nullopt;
    SetCookie cookie { name, *value, {} };
    if (pair_end == std::string_view::npos)
        return cookie;

    auto rest = header_value.substr(pair_end + 1);
    // An empty piece, as after a trailing ";", still becomes an attribute with an empty name and
    // no value.
    for (;;) {
        auto const piece_end = rest.find(';');
        auto const [attribute, attribute_value] = split_at_equals(rest.substr(0, piece_end));
        cookie.attributes.push_back({ attribute, attribute_value });
        if (piece_end == std::string_view::npos)
            return cookie;
        rest.remove_prefix(piece_end + 1);
    }
}

}
