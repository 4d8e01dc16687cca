#pragma once

#include "config/semantic_version.h"

namespace kavrion::client_update {

// Whether the offered version is above the current one. Beyond semantic-version precedence, build
// metadata decides between otherwise equal versions, so a rebuilt release can still be offered.
bool compare_update_version(config::SemanticVersion const& current, config::SemanticVersion const& offered);

}
