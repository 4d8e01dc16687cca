#pragma once

#include "site/deployment.h"

#include <string>
#include <string_view>

namespace kavrion::testing {

// Case tables name the official hosts "{primary}", "{legacy}" and "{www}", and the primary media host
// "{primaryMedia}", whatever the build configured.
inline std::string with_hosts(std::string_view text)
{
    std::string out(text);
    for (auto const& [mark, host] : { std::pair { std::string_view("{primary}"), deployment::primary_host },
             std::pair { std::string_view("{legacy}"), deployment::legacy_host },
             std::pair { std::string_view("{www}"), deployment::legacy_www_host },
             std::pair { std::string_view("{primaryMedia}"), deployment::primary_media_host } }) {
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + host.size()))
            out.replace(at, mark.size(), host);
    }
    return out;
}

}
