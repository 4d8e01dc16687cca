/*
 * Runs one URL parse over one input, in steps that follow the browsers' parser states. run refuses
 * some inputs outright, then hands over to after_scheme or no_scheme. From there each step
 * consumes m_input from m_position, writes into m_url, and calls the next step, ending in the
 * path, query and fragment steps. A step that fails answers false, and m_failure holds the reason:
 * its default of url_failure::invalid, unless fail stored another. The input text and *m_base are
 * only viewed, so both must outlive the parser.
 */
#include "common/url_parser.h"

#include "common/url_encoding.h"
#include "common/url_host.h"
#include "common/url_scheme.h"

#include <algorithm>
#include <optional>

namespace kavrion {

using namespace url_detail;

namespace {

    // Every byte up to 0x20: C0 controls and the space.
    bool is_c0_control_or_space(char c) { return static_cast<unsigned char>(c) <= 0x20; }

    std::string_view trim_c0_control_or_space(std::string_view text)
    {
        while (!text.empty() && is_c0_control_or_space(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && is_c0_control_or_space(text.back()))
            text.remove_suffix(1);
        return text;
    }

    bool is_scheme_byte(char c) { return is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.'; }

    // The scheme at the start of text (without its ":"), if text starts with one.
    std::optional<std::string_view> scheme_prefix(std::string_view text)
    {
        if (text.empty() || !is_ascii_alpha(text.front()))
            return std::nullopt;
        std::size_t length = 1;
        while (length < text.size() && is_scheme_byte(text[length]))
            ++length;
        if (length == text.size() || text[length] != ':')
            return std::nullopt;
        return text.substr(0, length);
    }

}

UrlParser::UrlParser(std::string_view input, Url const* base)
    : m_input(input)
    , m_base(base)
{
}

Result<Url> UrlParser::run()
{
    m_input = trim_c0_control_or_space(m_input);
    // Tabs and newlines left inside the input are failures rather than removed.
    if (m_input.find_first_of("\t\n\r") != std::string_view::npos)
        return Error(url_failure::tab_or_newline);
    // A backslash anywhere fails, whatever the scheme.
    if (m_input.find('\\') != std::string_view::npos)
        return Error(url_failure::backslash);
    if (!is_valid_utf8(m_input))
        return Error(url_failure::invalid);

    bool parsed = false;
    // "a+b:x" has the scheme "a+b" and lowercases it, and parsing resumes after the ':'. Input
    // without a leading scheme, such as "1a:x" or "x", is read against the base.
    if (auto const scheme = scheme_prefix(m_input)) {
        m_url.m_scheme = ascii_lowercase(*scheme);
        m_position = scheme->size() + 1;
        parsed = after_scheme();
    } else {
        parsed = no_scheme();
    }
    if (!parsed)
        return Error(m_failure);
    return std::move(m_url);
}

int UrlParser::peek() const
{
    // Bytes are widened as unsigned, so a byte of 0xff can never equal end_of_input.
    return m_position < m_input.size() ? static_cast<unsigned char>(m_input[m_position]) : end_of_input;
}

std::string_view UrlParser::remaining() const { return m_input.substr(m_position); }

bool UrlParser::is_special() const { return is_special_scheme(m_url.m_scheme); }

bool UrlParser::is_file() const { return m_url.m_scheme == "file"; }

bool UrlParser::has_file_base() const { return m_base && m_base->m_scheme == "file"; }

bool UrlParser::fail(std::string_view reason)
{
    // Steps that answer false without calling this leave m_failure at its default.
    m_failure = reason;
    return false;
}

bool UrlParser::after_scheme()
{
    if (is_file())
        return file();
    if (is_special()) {
        if (m_base && m_base->m_scheme == m_url.m_scheme && !remaining().starts_with("//"))
            return relative();
        while (peek() == '/')
            ++m_position;
        return authority();
    }
    if (peek() == '/') {
        ++m_position;
        if (peek() != '/')
            return path();
        ++m_position;
        return authority();
    }
    // opaque_path appends to this empty string, which must exist before it runs.
    m_url.m_opaque_path.emplace();
    return opaque_path();
}

bool UrlParser::no_scheme()
{
    // Without a scheme or a base there is nothing to resolve against.
    if (!m_base)
        return false;
    if (m_base->has_opaque_path()) {
        // A base with an opaque path accepts only a reference that is a bare fragment.
        if (peek() != '#')
            return false;
        m_url.m_scheme = m_base->m_scheme;
        m_url.m_opaque_path = m_base->m_opaque_path;
        m_url.m_query = m_base->m_query;
        ++m_position;
        return fragment();
    }
    if (m_base->m_scheme == "file")
        return file();
    return relative();
}

bool UrlParser::relative()
{
    m_url.m_scheme = m_base->m_scheme;
    int const c = peek();
    if (c == '/') {
        ++m_position;
        return relative_slash();
    }
    // A reference without a leading slash keeps the base authority, path and query. Only '?', '#'
    // or end of input keep the path whole; a '?' replaces the query in query().
    copy_authority_from_base();
    m_url.m_path_segments = m_base->m_path_segments;
    m_url.m_query = m_base->m_query;
    if (c == '?' || c == '#' || c == end_of_input)
        return query_or_fragment();
    m_url.m_query.reset();
    // Dropping the base's last segment first makes "c" against "/a/b" resolve to "/a/c".
    shorten_path();
    return path();
}

bool UrlParser::relative_slash()
{
    if (peek() == '/') {
        ++m_position;
        // Special schemes allow extra slashes here as well, so "///x" against an http base has the
        // host "x".
        while (is_special() && peek() == '/')
            ++m_position;
        return authority();
    }
    // "/x" keeps the base authority but starts a new path, because m_url has no segments yet.
    copy_authority_from_base();
    return path();
}

void UrlParser::copy_authority_from_base()
{
    m_url.m_username = m_base->m_username;
    m_url.m_password = m_base->m_password;
    m_url.m_host = m_base->m_host;
    m_url.m_port = m_base->m_port;
}

bool UrlParser::authority()
{
    auto const end = std::min(m_input.find_first_of("/?#", m_position), m_input.size());
    auto const text = m_input.substr(m_position, end - m_position);
    m_position = end;
    // The last '@' separates userinfo from host, so "a@b@c" has the userinfo "a@b" and the host
    // "c"; text ending in '@' fails.
    auto const at = text.rfind('@');
    if (at == std::string_view::npos)
        return host_and_port(text) && path_start();
    if (at + 1 == text.size())
        return false;
    set_userinfo(text.substr(0, at));
    return host_and_port(text.substr(at + 1)) && path_start();
}

void UrlParser::set_userinfo(std::string_view userinfo)
{
    // Only the first ':' separates the password, so "a:b:c" gives the user "a" and the password
    // "b:c". Without a ':', m_password is left as it is.
    auto const colon = userinfo.find(':');
    append_percent_encoded(m_url.m_username, userinfo.substr(0, colon), EncodeSet::Userinfo);
    if (colon != std::string_view::npos)
        append_percent_encoded(m_url.m_password, userinfo.substr(colon + 1), EncodeSet::Userinfo);
}

bool UrlParser::host_and_port(std::string_view text)
{
    std::size_t colon = std::string_view::npos;
    bool inside_brackets = false;
    // Colons inside brackets belong to an IPv6 address and are never read as the port separator.
    for (std::size_t index = 0; index < text.size() && colon == std::string_view::npos; ++index) {
        if (text[index] == '[')
            inside_brackets = true;
        else if (text[index] == ']')
            inside_brackets = false;
        else if (text[index] == ':' && !inside_brackets)
            colon = index;
    }
    auto const host_text = text.substr(0, colon);
    if (host_text.empty() && (is_special() || colon != std::string_view::npos))
        return false;
    auto host = parse_host(host_text, is_special() ? HostSyntax::Domain : HostSyntax::Opaque);
    if (!host)
        return fail(host.error().text());
    m_url.m_host = std::move(host.value());
    return colon == std::string_view::npos || port(text.substr(colon + 1));
}

bool UrlParser::port(std::string_view digits)
{
    if (digits.empty())
        return true;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (!is_ascii_digit(c))
            return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Checking after each digit keeps value at most 65535 * 10 + 9, far inside 32 bits.
        if (value > 65535)
            return false;
    }
    auto const* special = find_special_scheme(m_url.m_scheme);
    if (special && special->default_port == value)
        return true;
    m_url.m_port = static_cast<std::uint16_t>(value);
    return true;
}

}
