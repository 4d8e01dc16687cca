#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace kavrion {

class Url;

// The application's own pages are served under this scheme and host.
inline constexpr std::string_view app_scheme = "oriel";
inline constexpr std::string_view app_host = "localhost";

// The http(s) form of the same pages that some web views show a custom scheme in.
inline constexpr std::string_view app_web_host = "oriel.localhost";

namespace detail {
    inline constexpr std::string_view scheme_separator = "://";
    inline constexpr auto app_origin_text = [] {
        std::array<char, app_scheme.size() + scheme_separator.size() + app_host.size() + 1> text {};
        auto out = std::copy(app_scheme.begin(), app_scheme.end(), text.begin());
        out = std::copy(scheme_separator.begin(), scheme_separator.end(), out);
        out = std::copy(app_host.begin(), app_host.end(), out);
        *out = '/';
        return text;
    }();
}

// "oriel://localhost/": relative window addresses are joined to it, and only its pages see the
// bridge and receive events.
inline constexpr std::string_view app_origin { detail::app_origin_text.data(), detail::app_origin_text.size() };

// Whether a web view's address (as the engine gives it, already in its canonical form) is one of the
// application's pages as this platform serves them. The http(s) form that other web views show a
// custom scheme in is not: here a ".localhost" name is a real address on the loopback, where any
// local program may listen.
constexpr bool is_app_origin_address(std::string_view address) { return address.starts_with(app_origin); }

// The application's own pages: the custom scheme's host, or the http(s) form of it that some web
// views show, without user name, password or explicit port.
bool is_app_page_url(Url const& url);

}
