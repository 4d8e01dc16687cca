/*
 * Opens a link only when it parses, is https on one of the site's hosts and the opener reports a
 * start; each failing step returns its own error text.
 */
#include "mini/site_links.h"

#include "common/url.h"
#include "platform/opener/url_opener.h"
#include "site/official_hosts.h"
#include "site/official_links.h"

#include <string>

namespace kavrion::mini {

Result<void> open_mini_site_link(opener::UrlOpener& opener, std::string_view url)
{
    auto const link = parse_url(url);
    if (!link)
        return Error(site::invalid_link_text);
    if (!site::is_https_url_on(*link, site::site_hosts))
        return Error(not_site_link_text);
    if (!opener.open(link->href()))
        return Error(browser_not_started_text);
    return {};
}

}
