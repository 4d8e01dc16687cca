/*
 * Assembles the whole AppContext from build-time constants around the given asset table. The
 * package version is parsed from site::version_text on every call, and a text that is not a
 * semantic version throws std::logic_error instead of producing a context.
 */
#include "config/app_context.h"

#include "config/security_policy.h"
#include "site/app_identity.h"
#include "site/deployment.h"

#include <array>
#include <stdexcept>

namespace kavrion::config {

namespace {

    // A namespace-scope array, so the bundle_icons span in the context stays valid for the whole
    // program.
    constexpr std::array<std::string_view, 2> bundle_icons { "icons/icon.ico", "icons/icon.png" };

    SemanticVersion package_version()
    {
        auto version = parse_semantic_version(site::version_text);
        if (!version)
            throw std::logic_error("the package version is not a semantic version");
        return std::move(*version);
    }

}

AppContext build_app_context(assets::AssetTable const& assets)
{
    return AppContext {
        .config = {
            .identifier = site::identifier,
            .security_policy = security_policy(),
            .bundle_icons = bundle_icons,
            .updater = make_updater_settings(deployment::primary_host, deployment::update_public_key),
        },
        .package = { site::product_name, package_version(), site::description, site::package_name },
        .permission_grants = permission_grants(),
        .default_window_icon = { default_window_icon_size, default_window_icon_size, default_window_icon_pixels },
        .assets = assets,
        .inject_global_bridge = true,
    };
}

}
