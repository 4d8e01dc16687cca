/*
 * Adapts serve_app_asset to the shell's scheme handler: a served asset becomes a status 200
 * response, and a failed lookup becomes an empty text/plain failure response.
 */
#include "assets/scheme_handler.h"

#include "assets/serve_app_asset.h"

namespace kavrion::assets {

namespace {

    shell::SchemeResponse scheme_response(std::optional<ServedAsset> served)
    {
        if (!served)
            return { shell::scheme_failure_status, "text/plain", {}, {} };
        shell::SchemeResponse response { 200, std::string(served->content_type), {}, std::move(served->bytes) };
        // Only pages carry a policy, so other assets get no extra header.
        if (served->content_security_policy) {
            response.headers.emplace_back(
                std::string(content_security_policy_header), std::move(*served->content_security_policy));
        }
        return response;
    }

}

shell::SchemeHandler app_scheme_handler(AssetTable const& table, SecurityPolicy policy)
{
    return [table, policy](std::string_view path) { return scheme_response(serve_app_asset(table, policy, path)); };
}

}
