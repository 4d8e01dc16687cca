#pragma once

#include "reference.h"

#include <string_view>

namespace kavrion::packer {

// The url() values and @import strings of a style sheet, comments skipped.
References css_references(std::string_view css);

}
