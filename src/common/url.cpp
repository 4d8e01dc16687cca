/*
 * Serialises a parsed Url back to text, derives its origin and replaces its host; parsing itself
 * is done by UrlParser, which parse_url runs with or without a base. href joins scheme, authority,
 * path, query and fragment in that order, and set_host reuses the host parser with the syntax the
 * URL's scheme calls for.
 */
#include "common/url.h"

#include "common/url_host.h"
#include "common/url_parser.h"
#include "common/url_scheme.h"

namespace kavrion {

using url_detail::is_special_scheme;

std::string Url::path() const
{
    if (m_opaque_path)
        return *m_opaque_path;
    std::string out;
    // Segments {"a", "b"} give "/a/b"; no segments give an empty path.
    for (auto const& segment : m_path_segments) {
        out += '/';
        out += segment;
    }
    return out;
}

std::string Url::href() const
{
    std::string out = m_scheme + ":";
    if (m_host) {
        out += "//";
        // Credentials appear only if one is present: username "u" with no password writes "u@".
        if (!m_username.empty() || !m_password.empty()) {
            out += m_username;
            if (!m_password.empty())
                out += ":" + m_password;
            out += "@";
        }
        out += *m_host;
        if (m_port)
            out += ":" + std::to_string(*m_port);
    } else if (!m_opaque_path && m_path_segments.size() > 1 && m_path_segments[0].empty()) {
        // Without this, the path "//x" would read back as the host "x".
        out += "/.";
    }
    out += path();
    if (m_query)
        out += "?" + *m_query;
    if (m_fragment)
        out += "#" + *m_fragment;
    return out;
}

std::string Url::origin() const
{
    if (m_scheme == "blob") {
        auto const inner = parse_url(path());
        if (inner && (inner->scheme() == "http" || inner->scheme() == "https"))
            return inner->origin();
        return "null";
    }
    if (!is_special_scheme(m_scheme) || m_scheme == "file")
        return "null";
    std::string out = m_scheme + "://" + m_host.value_or("");
    if (m_port)
        out += ":" + std::to_string(*m_port);
    return out;
}

Result<Url> parse_url(std::string_view text) { return UrlParser(text, nullptr).run(); }

Result<Url> parse_url(std::string_view text, Url const& base) { return UrlParser(text, &base).run(); }

bool set_host(Url& url, std::string_view host)
{
    if (url.has_opaque_path())
        return false;
    bool const special = is_special_scheme(url.m_scheme);
    bool const file = url.m_scheme == "file";
    if (host.empty()) {
        if (special && !file)
            return false;
        // A non-file URL with credentials or a port cannot drop its host, so an empty host is
        // refused there.
        if (!file && (!url.m_username.empty() || !url.m_password.empty() || url.m_port))
            return false;
        url.m_host.emplace();
        return true;
    }
    auto parsed
        = url_detail::parse_host(host, special ? url_detail::HostSyntax::Domain : url_detail::HostSyntax::Opaque);
    if (!parsed)
        return false;
    url.m_host = file && parsed.value() == "localhost" ? std::string() : std::move(parsed.value());
    return true;
}

}
