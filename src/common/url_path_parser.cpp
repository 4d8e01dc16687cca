/*
 * Parses the path, file-URL, query and fragment parts of a URL, continuing the steps of UrlParser.
 * path_start decides where a path begins. path cuts the input into '/'-separated segments and
 * escapes each one; finish_segment then resolves "." and ".." and, for file URLs, normalises a
 * leading Windows drive letter. file, file_slash and file_host read file URLs, taking host and
 * path from a file base where the input omits them. m_drive_letter carries a drive letter found in
 * host position from file_host into path. Every route ends in query_or_fragment.
 */
#include "common/url_parser.h"

#include "common/url_encoding.h"
#include "common/url_host.h"

#include <algorithm>
#include <utility>

namespace kavrion {

using namespace url_detail;

namespace {

    bool is_single_dot_segment(std::string_view segment)
    {
        // An escaped dot counts as a dot in either case, so "%2E" is a single-dot segment.
        return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
    }

    bool is_double_dot_segment(std::string_view segment)
    {
        return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e")
            || equals_ignoring_ascii_case(segment, "%2e.") || equals_ignoring_ascii_case(segment, "%2e%2e");
    }

    bool is_windows_drive_letter(std::string_view text)
    {
        return text.size() == 2 && is_ascii_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
    }

    bool is_normalized_windows_drive_letter(std::string_view text)
    {
        return is_windows_drive_letter(text) && text[1] == ':';
    }

    bool starts_with_windows_drive_letter(std::string_view text)
    {
        if (text.size() < 2 || !is_windows_drive_letter(text.substr(0, 2)))
            return false;
        // The drive letter must stand alone or be followed by '/', '?' or '#': "C:/x" qualifies
        // but "C:x" does not.
        return text.size() == 2 || text[2] == '/' || text[2] == '?' || text[2] == '#';
    }

}

bool UrlParser::path_start()
{
    if (is_special()) {
        if (peek() == '/')
            ++m_position;
        return path();
    }
    int const c = peek();
    if (c == '?' || c == '#' || c == end_of_input)
        return query_or_fragment();
    if (c == '/')
        ++m_position;
    return path();
}

bool UrlParser::path()
{
    std::string segment = std::exchange(m_drive_letter, {});
    while (true) {
        auto const end = std::min(m_input.find_first_of("/?#", m_position), m_input.size());
        append_percent_encoded(segment, m_input.substr(m_position, end - m_position), EncodeSet::Path);
        m_position = end;
        bool const more_follow = peek() == '/';
        finish_segment(std::exchange(segment, {}), more_follow);
        if (!more_follow)
            return query_or_fragment();
        ++m_position;
    }
}

void UrlParser::finish_segment(std::string segment, bool more_follow)
{
    auto& segments = m_url.m_path_segments;
    // ".." at the end leaves an empty segment, so "/a/b/.." becomes ["a", ""], that is "/a/".
    if (is_double_dot_segment(segment)) {
        shorten_path();
        if (!more_follow)
            segments.emplace_back();
    } else if (is_single_dot_segment(segment)) {
        // A "." segment inside the path vanishes; at the end it leaves a trailing slash.
        if (!more_follow)
            segments.emplace_back();
    } else {
        // Only the first segment of a file URL is rewritten to the ':' form of a drive letter.
        if (is_file() && segments.empty() && is_windows_drive_letter(segment))
            segment[1] = ':';
        segments.push_back(std::move(segment));
    }
}

void UrlParser::shorten_path()
{
    auto& segments = m_url.m_path_segments;
    if (is_file() && segments.size() == 1 && is_normalized_windows_drive_letter(segments[0]))
        return;
    if (!segments.empty())
        segments.pop_back();
}

bool UrlParser::opaque_path()
{
    auto const end = std::min(m_input.find_first_of("?#", m_position), m_input.size());
    auto text = m_input.substr(m_position, end - m_position);
    // A space right before a query or fragment is escaped, so that it is not lost when the query or
    // fragment is later removed and the path's trailing spaces with it.
    bool const space_before_suffix = end < m_input.size() && text.ends_with(' ');
    if (space_before_suffix)
        text.remove_suffix(1);
    append_percent_encoded(*m_url.m_opaque_path, text, EncodeSet::C0Control);
    if (space_before_suffix)
        m_url.m_opaque_path->append("%20");
    m_position = end;
    return query_or_fragment();
}

bool UrlParser::file()
{
    // Set again here because no_scheme arrives with the scheme still empty when the base is a file
    // URL.
    m_url.m_scheme = "file";
    // A file URL always has a host, empty unless one is read or taken from the base.
    m_url.m_host.emplace();
    int const c = peek();
    if (c == '/') {
        ++m_position;
        return file_slash();
    }
    if (!has_file_base())
        return path();
    m_url.m_host = m_base->m_host;
    m_url.m_path_segments = m_base->m_path_segments;
    m_url.m_query = m_base->m_query;
    if (c == '?' || c == '#' || c == end_of_input)
        return query_or_fragment();
    m_url.m_query.reset();
    // A reference starting with its own drive letter replaces the base path instead of shortening
    // it.
    if (starts_with_windows_drive_letter(remaining()))
        m_url.m_path_segments.clear();
    else
        shorten_path();
    return path();
}

bool UrlParser::file_slash()
{
    if (peek() == '/') {
        ++m_position;
        return file_host();
    }
    if (has_file_base()) {
        m_url.m_host = m_base->m_host;
        auto const& base_segments = m_base->m_path_segments;
        if (!starts_with_windows_drive_letter(remaining()) && !base_segments.empty()
            && is_normalized_windows_drive_letter(base_segments[0]))
            m_url.m_path_segments.push_back(base_segments[0]);
    }
    return path();
}

bool UrlParser::file_host()
{
    auto const end = std::min(m_input.find_first_of("/?#", m_position), m_input.size());
    auto const text = m_input.substr(m_position, end - m_position);
    m_position = end;
    if (is_windows_drive_letter(text)) {
        m_drive_letter = text;
        return path();
    }
    if (!text.empty()) {
        auto host = parse_host(text, HostSyntax::Domain);
        if (!host)
            return fail(host.error().text());
        // "localhost" names this machine, which a file URL says with an empty host.
        m_url.m_host = host.value() == "localhost" ? std::string() : std::move(host.value());
    }
    // file is special, so path_start consumes one slash and always parses a path.
    return path_start();
}

bool UrlParser::query_or_fragment()
{
    int const c = peek();
    // Every caller stops at '?', '#' or end of input, so anything else here is the end and the
    // parse succeeds.
    if (c != '?' && c != '#')
        return true;
    ++m_position;
    return c == '?' ? query() : fragment();
}

bool UrlParser::query()
{
    // The query runs up to the first '#', escaped with the special set for special schemes.
    auto const end = std::min(m_input.find('#', m_position), m_input.size());
    std::string text;
    append_percent_encoded(
        text, m_input.substr(m_position, end - m_position), is_special() ? EncodeSet::SpecialQuery : EncodeSet::Query);
    m_url.m_query = std::move(text);
    m_position = end;
    // Only a fragment can follow a query.
    return query_or_fragment();
}

bool UrlParser::fragment()
{
    std::string text;
    // The fragment takes all remaining input, later '#' bytes included.
    append_percent_encoded(text, remaining(), EncodeSet::Fragment);
    m_url.m_fragment = std::move(text);
    m_position = m_input.size();
    return true;
}

}
