#pragma once

#include "assets/asset_table.h"

namespace kavrion::testing {

// tests/cursor_skins/fixture packed by the real packer at build time: a few files under
// assets/cursors/ that are and are not PNG files.
assets::AssetTable const& fixture_pointer_assets();

}
