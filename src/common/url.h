#pragma once

#include "common/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

// Why a text was not accepted as a URL. Callers answer with their own texts; these tell the cases
// apart in logs and tests.
namespace url_failure {
    inline constexpr std::string_view invalid = "not a valid URL";
    // Browsers repair these by guessing (a "\" becomes "/", tabs and line breaks vanish), which can move
    // a URL to another host, so they are refused instead.
    inline constexpr std::string_view backslash = "backslash in URL";
    inline constexpr std::string_view tab_or_newline = "tab or line break in URL";
    // Host names that need IDNA processing (non-ASCII, or ASCII labels starting with "xn--").
    inline constexpr std::string_view international_host = "international host name in URL";
}

// A URL parsed by the rules browsers follow (the WHATWG URL Standard): scheme and host in lower
// case, the scheme's default port dropped, "." and ".." path segments resolved, and every part
// escaped the way browsers escape it.
class Url {
public:
    // Without the ":".
    std::string const& scheme() const { return m_scheme; }
    // Both escaped; empty when absent (an empty password is no password).
    std::string const& username() const { return m_username; }
    std::string const& password() const { return m_password; }
    // The serialised host: a lower-case domain, dotted IPv4, bracketed IPv6 or an escaped opaque host.
    // No value when the URL has no host ("about:blank"); a file URL may have an empty one.
    std::optional<std::string> const& host() const { return m_host; }
    // Only an explicit port other than the scheme's default.
    std::optional<std::uint16_t> port() const { return m_port; }
    // The serialised path: segments each preceded by "/", or the opaque path of "data:" and the like.
    std::string path() const;
    bool has_opaque_path() const { return m_opaque_path.has_value(); }
    // Without the "?" and "#"; an empty query or fragment is still present.
    std::optional<std::string> const& query() const { return m_query; }
    std::optional<std::string> const& fragment() const { return m_fragment; }

    std::string href() const;
    // "scheme://host[:port]" for http, https, ws, wss and ftp (and blob: URLs of http or https);
    // "null" for every other URL.
    std::string origin() const;

    bool operator==(Url const&) const = default;

private:
    // Only the parser makes URLs, so every Url holds a parsed one.
    Url() = default;
    friend class UrlParser;
    friend bool set_host(Url& url, std::string_view host);

    std::string m_scheme;
    std::string m_username;
    std::string m_password;
    std::optional<std::string> m_host;
    std::optional<std::uint16_t> m_port;
    std::vector<std::string> m_path_segments;
    std::optional<std::string> m_opaque_path;
    std::optional<std::string> m_query;
    std::optional<std::string> m_fragment;
};

// An absolute URL. Leading and trailing control characters and spaces are ignored. Fails with one
// of the url_failure texts; text that is not UTF-8 is invalid.
Result<Url> parse_url(std::string_view text);
// An absolute URL, or a reference resolved against base ("../a?b", "//host/x", "#f").
Result<Url> parse_url(std::string_view text, Url const& base);

// Replaces the host of url the way assigning "hostname" does in a browser, except that text must be
// exactly one host (no port, path or anything else after it). Answers false and leaves url
// unchanged when it is not, when url has an opaque path, or when the host is refused.
[[nodiscard]] bool set_host(Url& url, std::string_view host);

}
