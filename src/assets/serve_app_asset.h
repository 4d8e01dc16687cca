#pragma once

#include "assets/asset_table.h"
#include "assets/security_policy.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::assets {

struct ServedAsset {
    std::string path; // the table path that answered, "/mini/index.html"
    std::string bytes;
    std::string_view content_type;
    std::optional<std::string> content_security_policy; // pages only
};

// Answers one request of the application's origin from the table. A path with no entry is served a
// fallback (with ".html", with "/index.html", the root page); nothing only when the table has no
// root page, which the scheme handler answers with status 500. Every call decompresses anew, and a
// page gets fresh nonces in its text and its policy header.
std::optional<ServedAsset> serve_app_asset(
    AssetTable const& table, SecurityPolicy policy, std::string_view request_path);

}
