#include "mini/site_links.h"

#include "common/url.h"
#include "config/deployment.h"
#include "embedded_workspaces/official_links/official_links.h"
#include "platform/opener/url_opener.h"

#include <string>

namespace kavrion::mini {

namespace {

    constexpr std::string_view www_prefix = "www.";

}

std::array<std::string_view, 4> const& mini_site_hosts()
{
    static std::string const primary_www = std::string(www_prefix) + std::string(deployment::primary_host);
    static std::array<std::string_view, 4> const hosts {
        deployment::primary_host,
        primary_www,
        deployment::legacy_host,
        deployment::legacy_www_host,
    };
    return hosts;
}

Result<void> open_mini_site_link(opener::UrlOpener& opener, std::string_view url)
{
    auto const link = parse_url(url);
    if (!link)
        return Error(std::string(embedded_workspaces::invalid_link_text));
    if (!embedded_workspaces::is_https_url_on(*link, mini_site_hosts()))
        return Error(std::string(not_site_link_text));
    if (!opener.open(link->href()))
        return Error(std::string(browser_not_started_text));
    return {};
}

}
