#pragma once

#include "assets/asset_table.h"
#include "assets/security_policy.h"
#include "platform/shell/scheme.h"

namespace kavrion::assets {

// The handler of the application's scheme: each request is answered by serve_app_asset with the
// asset's bytes, its content type and, for a page, its policy header; with status 500 when nothing
// can be served (a table without a root page). The table and the policy are constants of the
// program, so the handler only keeps their views.
shell::SchemeHandler app_scheme_handler(AssetTable const& table, SecurityPolicy policy);

}
