#include "mini_public_data/service_hosts.h"

#include "config/deployment.h"

#include <algorithm>
#include <array>

namespace kavrion::mini_public_data {

namespace {

    std::string joined(std::string_view first, std::string_view second)
    {
        return std::string(first) + std::string(second);
    }

    // Built on first use, so that callers' own start-up values may use them.
    std::array<std::string, 4> const& site_hosts()
    {
        static std::array<std::string, 4> const hosts { std::string(deployment::primary_host),
            joined("www.", deployment::primary_host), std::string(deployment::legacy_host),
            std::string(deployment::legacy_www_host) };
        return hosts;
    }

    std::array<std::string, 3> const& media_hosts()
    {
        static std::array<std::string, 3> const hosts { joined("media.", deployment::primary_host),
            joined("media.", deployment::legacy_host), std::string(deployment::partner_media_host) };
        return hosts;
    }

    bool holds(auto const& hosts, std::string_view host) { return std::ranges::find(hosts, host) != hosts.end(); }

}

std::string const& primary_site_origin()
{
    static std::string const origin = joined("https://", deployment::primary_host);
    return origin;
}

std::string const& secondary_site_origin()
{
    static std::string const origin = joined("https://", deployment::legacy_host);
    return origin;
}

std::string const& media_origin()
{
    static std::string const origin = joined("https://", media_hosts()[0]);
    return origin;
}

bool is_site_host(std::string_view host) { return holds(site_hosts(), host); }

bool is_media_host(std::string_view host) { return holds(media_hosts(), host); }

}
