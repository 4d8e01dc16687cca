#pragma once

#include "assets/asset_table.h"
#include "assets/scheme_handler.h"
#include "config/security_policy.h"

namespace kavrion::testing {

// The pages under tests/gui/pages, packed at build time.
assets::AssetTable const& gui_fixture_asset_table();

// The application's scheme serving those pages under the program's own policy.
inline shell::SchemeHandler serve_gui_fixture()
{
    return assets::app_scheme_handler(gui_fixture_asset_table(), config::security_policy());
}

}
