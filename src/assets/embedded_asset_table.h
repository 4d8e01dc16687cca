#pragma once

#include "assets/asset_table.h"

namespace kavrion::assets {

// The front-end folder the client was built from, packed at build time.
AssetTable const& embedded_asset_table();

}
