#pragma once

#include "assets/asset_table.h"

namespace kavrion::testing {

// tests/assets/fixture packed by the real packer at build time.
assets::AssetTable const& fixture_asset_table();

}
