#pragma once

#include "site/deployment.h"

#include <array>
#include <string_view>

// The service's hosts by role, every one of them a deployment value.
namespace kavrion::site {

// The official site: the primary host, the legacy host and its www form. Official links, the
// workspace views and the page scripts of the official site are limited to these.
inline constexpr std::array<std::string_view, 3> official_site_hosts {
    deployment::primary_host,
    deployment::legacy_host,
    deployment::legacy_www_host,
};

// The site's two domain names, each bare and with "www.": they serve the public lineup data and
// the site's own media path, and the assistant opens their links in the browser.
inline constexpr std::array<std::string_view, 4> site_hosts {
    deployment::primary_host,
    deployment::primary_www_host,
    deployment::legacy_host,
    deployment::legacy_www_host,
};

// The hosts that serve lineup images at the root of their paths. The first, the primary media host,
// is the one lineup images are moved to; it serves the image-processing queries.
inline constexpr std::array<std::string_view, 3> media_hosts {
    deployment::primary_media_host,
    deployment::legacy_media_host,
    deployment::partner_media_host,
};

}
