#pragma once

#include "assets/asset_table.h"
#include "assets/security_policy.h"
#include "config/permission_grants.h"
#include "config/semantic_version.h"
#include "config/updater_settings.h"
#include "config/window_icon.h"

#include <span>
#include <string_view>

namespace kavrion::config {

struct AppConfig {
    std::string_view identifier;
    assets::SecurityPolicy security_policy;
    std::span<std::string_view const> bundle_icons;
    UpdaterSettings updater;
};

struct PackageInfo {
    std::string_view product_name;
    SemanticVersion version;
    std::string_view description;
    std::string_view package_name;
};

// The client's whole configuration, fixed at build time; built once at start-up and read-only
// afterwards, so any thread may read it without a lock.
struct AppContext {
    AppConfig config;
    PackageInfo package;
    std::span<PermissionGrant const> permission_grants;
    WindowIcon default_window_icon;
    assets::AssetTable assets;
    bool inject_global_bridge = true; // the bridge object with its command call and event subscription
};

// Assembles the context around the asset table that start-up hands over. Every other value is a
// constant of the program.
AppContext build_app_context(assets::AssetTable const& assets);

}
