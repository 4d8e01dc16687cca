#pragma once

// The numbers of the pointer file formats that both the writers and the reader use.

#include <cstddef>
#include <cstdint>

namespace kavrion::cursor_skins::pointer_format {

inline constexpr std::uint16_t directory_type = 2; // 1 would be an icon
inline constexpr std::size_t directory_header_size = 6;
inline constexpr std::size_t directory_entry_size = 16;
inline constexpr std::size_t chunk_code_size = 4;
inline constexpr std::size_t chunk_header_size = 8; // code and length
inline constexpr std::uint32_t animation_header_size = 36;

}
