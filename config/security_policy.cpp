#include "config/security_policy.h"

#include "site/deployment.h"

namespace kavrion::config {

namespace {

    // "asset:" and "ipc:" are the local-file scheme and the command channel of the other platform's
    // web-view shell; each also appears in the http form a web view may show a custom scheme in, so
    // both forms stay.
    constexpr std::string_view default_sources[] = { "'self'" };
    constexpr std::string_view script_sources[] = { "'self'" };
    constexpr std::string_view style_sources[] = { "'self'", "'unsafe-inline'" };
    constexpr std::string_view image_sources[]
        = { "'self'", "asset:", "http://asset.localhost", "data:", "blob:", "https:" };
    constexpr std::string_view font_sources[] = { "'self'", "data:" };
    constexpr std::string_view media_sources[] = { "'self'", "https:" };
    constexpr std::string_view connect_sources[]
        = { "ipc:", "http://ipc.localhost", deployment::equipment_image_origin };
    constexpr std::string_view none[] = { "'none'" };

    constexpr assets::PolicyDirective policy[] = {
        { "default-src", default_sources },
        { "script-src", script_sources },
        { "style-src", style_sources },
        { "img-src", image_sources },
        { "font-src", font_sources },
        { "media-src", media_sources },
        { "connect-src", connect_sources },
        { "frame-src", none },
        { "object-src", none },
        { "base-uri", none },
        { "form-action", none },
    };

}

assets::SecurityPolicy security_policy() { return policy; }

}
