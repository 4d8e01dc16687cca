#pragma once

#include <string_view>

namespace kavrion::assets {

// The content type of a served file: text kinds, the icon and videos by the path's extension,
// images and fonts by the signature of their bytes.
std::string_view content_type_for(std::string_view path, std::string_view bytes);

}
