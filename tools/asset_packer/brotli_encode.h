#pragma once

#include <string>
#include <string_view>

namespace kavrion::packer {

// One brotli stream with a 22-bit window; text kinds at the best quality, media (which rarely
// shrinks) at a quick one.
std::string brotli_stream(std::string_view path, std::string_view bytes);

}
