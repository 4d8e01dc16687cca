/*
 * Builds the https origins of the deployment hosts, once each and on first call, as function-local
 * statics, and checks a host against the site or media host lists.
 */
#include "mini_public_data/service_hosts.h"

#include "site/official_hosts.h"

#include <algorithm>

namespace kavrion::mini_public_data {

namespace {

    std::string https_origin(std::string_view host) { return "https://" + std::string(host); }

    bool holds(auto const& hosts, std::string_view host) { return std::ranges::find(hosts, host) != hosts.end(); }

}

std::string const& primary_site_origin()
{
    // The static is initialised once, even with concurrent first callers, and every call returns a
    // reference to the same string.
    static std::string const origin = https_origin(deployment::primary_host);
    return origin;
}

std::string const& secondary_site_origin()
{
    static std::string const origin = https_origin(deployment::legacy_host);
    return origin;
}

std::string const& media_origin()
{
    static std::string const origin = https_origin(deployment::primary_media_host);
    return origin;
}

bool is_site_host(std::string_view host) { return holds(site::site_hosts, host); }

bool is_media_host(std::string_view host) { return holds(site::media_hosts, host); }

}
