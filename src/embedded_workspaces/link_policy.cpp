/*
 * Checks the links a workspace page asks to move to: cheap text tests on the raw link come first,
 * then the link is parsed against the primary official host, and then the host, query and fragment
 * rules apply. official_host_index is the host test the other functions share.
 * validate_workspace_link adds the rule that the path belongs to the given workspace.
 * is_workspace_url_allowed runs that same check again on a live URL's relative form and also
 * requires the host recorded for the view.
 */
#include "embedded_workspaces/link_policy.h"

#include "common/form_urlencoded.h"
#include "embedded_workspaces/embedded_state.h"
#include "site/official_links.h"
#include "site/workspace_ids.h"
#include "site/workspace_routes.h"

#include <algorithm>
#include <set>

namespace kavrion::embedded_workspaces {

namespace {

    using native_transport::EndpointIndex;

    // On tactics paths a fragment starting with this passes without the share-fragment character
    // and length limits.
    constexpr std::string_view board_fragment = "board=";

    // U+0000 to U+001F and U+007F to U+009F, the latter two bytes each in UTF-8 (C2 80 to C2 9F).
    bool has_control_character(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto const byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F)
                return true;
            // The C1 range is caught only in its two-byte UTF-8 form; a 0xC2 as the last byte, or
            // one followed by a byte outside 0x80 to 0x9F, passes.
            if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F
                && static_cast<unsigned char>(text[i + 1]) >= 0x80)
                return true;
        }
        return false;
    }

    bool is_ascii_alphanumeric(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }

    // One to max_query_name_bytes bytes, each an ASCII letter, a digit, "_" or "-".
    bool is_query_name(std::string_view name)
    {
        return !name.empty() && name.size() <= max_query_name_bytes
            && std::ranges::all_of(name, [](char c) { return is_ascii_alphanumeric(c) || c == '_' || c == '-'; });
    }

    // An empty fragment passes, since all_of holds on an empty range.
    bool is_share_fragment(std::string_view fragment)
    {
        return fragment.size() <= max_fragment_bytes && std::ranges::all_of(fragment, [](char c) {
            return is_ascii_alphanumeric(c) || c == '_' || c == '-' || c == '=';
        });
    }

    // The path part, up to the first "?" or "#": non-empty, from "/", and free of "\", "%", "//"
    // and of "." and ".." segments.
    bool is_clean_path_part(std::string_view link)
    {
        // With neither "?" nor "#" present, find_first_of gives npos and the whole link is the
        // path.
        auto const path = link.substr(0, link.find_first_of("?#"));
        if (path.empty() || path.front() != '/' || path.find_first_of("\\%") != std::string_view::npos
            || path.find("//") != std::string_view::npos)
            return false;
        // The bound is "<=" so the segment after the last "/" is checked too. For "/a/.." the
        // segments are "", "a" and "..", and the last one fails; a trailing "/" only adds an empty
        // segment, which passes.
        for (std::size_t start = 0; start <= path.size();) {
            auto const end = std::min(path.find('/', start), path.size());
            auto const segment = path.substr(start, end - start);
            if (segment == "." || segment == "..")
                return false;
            start = end + 1;
        }
        return true;
    }

    bool is_clean_query(std::optional<std::string> const& query)
    {
        if (!query)
            return true;
        // A name seen twice fails the query, so "a=1&a=2" is rejected.
        std::set<std::string, std::less<>> seen;
        for (auto const& [name, value] : parse_form_urlencoded(*query)) {
            if (!is_query_name(name) || value.size() > max_query_value_bytes || has_control_character(value)
                || !seen.insert(name).second)
                return false;
        }
        return true;
    }

    bool is_clean_fragment(Url const& url)
    {
        auto const& fragment = url.fragment();
        if (!fragment)
            return true;
        if (site::is_tactics_path(url.path()) && fragment->starts_with(board_fragment))
            return true;
        return is_share_fragment(*fragment);
    }

    Url const& primary_site_base()
    {
        // Built once on first use; value() requires the primary endpoint host to parse as an https
        // URL.
        static Url const base
            = parse_url("https://" + std::string(native_transport::endpoint_host(EndpointIndex::Primary))).value();
        return base;
    }

}

std::optional<EndpointIndex> official_host_index(Url const& url)
{
    // The parser keeps no explicit default port, so any port it keeps is not 443.
    if (url.scheme() != "https" || url.port() || !url.username().empty() || !url.password().empty() || !url.host())
        return std::nullopt;
    // Hosts are compared as exact strings in all_endpoints order, and the first match wins.
    for (auto const index : native_transport::all_endpoints) {
        if (*url.host() == native_transport::endpoint_host(index))
            return index;
    }
    return std::nullopt;
}

Result<Url> parse_workspace_link(std::string_view link)
{
    // The length cap comes first so that the scans below are bounded.
    if (link.size() > max_link_bytes)
        return Error(link_text::too_long);
    if (!is_clean_path_part(link))
        return Error(link_text::bad_path);
    // This also catches a "\" in the query or fragment, which the path test does not look at.
    if (link.find('\\') != std::string_view::npos || has_control_character(link))
        return Error(link_text::bad_address);
    // The path test already demands a leading "/" and no "//", so only site-relative links reach
    // here, and they resolve onto the primary host.
    auto url = parse_url(link, primary_site_base());
    if (!url)
        return Error(link_text::bad_address);
    if (!site::is_official_https_url(*url))
        return Error(link_text::not_workspace);
    if (!official_host_index(*url))
        return Error(link_text::bad_origin);
    if (!is_clean_query(url->query()))
        return Error(link_text::bad_parameters);
    if (!is_clean_fragment(*url))
        return Error(link_text::bad_share_fragment);
    return url;
}

Result<Url> validate_workspace_link(std::string_view id, std::string_view link)
{
    if (!site::is_full_workspace_id(id))
        return Error(link_text::unknown_workspace);
    auto url = parse_workspace_link(link);
    if (!url)
        return url;
    // The workspace that owns the path must be exactly this id; a path owned by no workspace fails
    // too.
    if (site::workspace_for_path(url->path()) != id)
        return Error(link_text::other_workspace);
    return url;
}

bool is_login_path(Url const& url) { return official_host_index(url) && site::is_login_page_path(url.path()); }

std::string url_relative_form(Url const& url)
{
    std::string form = url.path();
    if (url.query())
        form += "?" + *url.query();
    if (url.fragment())
        form += "#" + *url.fragment();
    return form;
}

// The result is checked again after set_host, so a host change that does not land on index is
// refused.
Result<Url> workspace_link_on_host(Url const& url, EndpointIndex index)
{
    if (!official_host_index(url))
        return Error(link_text::bad_origin);
    Url moved = url;
    if (!set_host(moved, native_transport::endpoint_host(index)) || official_host_index(moved) != index)
        return Error(link_text::bad_origin);
    return moved;
}

bool is_workspace_url_allowed(shell::App& app, std::string_view id, Url const& url)
{
    auto const recorded = workspace_host_index(app, id);
    auto const host = official_host_index(url);
    // The relative form drops the host, so the link check is host-free, and the host is compared
    // with the recorded one separately.
    return recorded && host && validate_workspace_link(id, url_relative_form(url)) && host == recorded;
}

}
