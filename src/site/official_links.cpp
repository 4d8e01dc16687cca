/*
 * Decides whether a parsed URL is a plain https link to one of the given hosts.
 * parse_official_https_link parses text and returns one of two user-facing errors, telling
 * unparsable text apart from a link to elsewhere.
 */
#include "site/official_links.h"

#include "site/official_hosts.h"

#include <algorithm>

namespace kavrion::site {

bool is_https_url_on(Url const& url, std::span<std::string_view const> hosts)
{
    // The parser keeps no explicit default port, so an https URL written with :443 has none.
    bool const listed_host = url.host() && std::ranges::find(hosts, *url.host()) != hosts.end();
    return url.scheme() == "https" && listed_host && !url.port() && url.username().empty() && url.password().empty();
}

bool is_official_https_url(Url const& url) { return is_https_url_on(url, official_site_hosts); }

Result<Url> parse_official_https_link(std::string_view link)
{
    auto url = parse_url(link);
    if (!url)
        return Error(invalid_link_text);
    if (!is_official_https_url(*url))
        return Error(not_official_link_text);
    return url;
}

}
