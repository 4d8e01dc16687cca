#pragma once

#include <optional>
#include <string_view>

namespace kavrion::mini_offline {

// The type of an image from its leading bytes: WebP, PNG, JPEG, GIF or AVIF; nothing for any other.
std::optional<std::string_view> sniff_image_type(std::string_view bytes);

}
