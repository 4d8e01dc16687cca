#pragma once

#include "site/workspace_table.h"

#include <string_view>

namespace kavrion::site {

// Exactly one of the full workspace ids, compared byte for byte.
bool is_full_workspace_id(std::string_view id);

}
