#pragma once

#include "reference.h"

#include <string_view>

namespace kavrion::packer {

// The files a module script loads or names: static and dynamic import specifiers given as string
// literals, re-exports, and string literals that are image paths (a "/" in them and an image
// extension at the end; a bare file name is taken for a download name, not a path).
References js_references(std::string_view script);

bool is_image_path(std::string_view text);

}
