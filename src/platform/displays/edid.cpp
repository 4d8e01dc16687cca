/*
 * Checks a buffer for the fixed EDID header and scans the four 18-byte descriptors of the base
 * block for the first monitor-name descriptor. Its text bytes are returned, each widened to one
 * UTF-16 unit.
 */
#include "platform/displays/edid.h"

#include <algorithm>
#include <array>

namespace kavrion::displays {

namespace {

    constexpr std::array<std::uint8_t, 8> header { 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 };
    constexpr std::size_t block_size = 128;
    constexpr std::size_t first_descriptor = 54;
    constexpr std::size_t descriptor_size = 18;
    constexpr std::size_t descriptors = 4;
    constexpr std::uint8_t monitor_name_tag = 0xFC;
    constexpr std::size_t text_start = 5;
    constexpr std::uint8_t text_end = 0x0A;

}

std::optional<std::u16string> edid_monitor_name(std::span<std::uint8_t const> edid)
{
    // At least 128 bytes keep every descriptor inside the buffer: the last spans bytes 108 to 125.
    if (edid.size() < block_size || !std::equal(header.begin(), header.end(), edid.begin()))
        return std::nullopt;
    for (std::size_t index = 0; index < descriptors; ++index) {
        auto const descriptor = edid.subspan(first_descriptor + index * descriptor_size, descriptor_size);
        // A display descriptor starts with three zero bytes where a timing descriptor has its clock.
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[2] != 0 || descriptor[3] != monitor_name_tag)
            continue;
        std::u16string name;
        // The text field holds 13 bytes; a 13-character name has no line feed and runs to the end.
        for (auto const byte : descriptor.subspan(text_start)) {
            if (byte == text_end)
                break;
            // Bytes are widened unchanged, with no code page conversion.
            name += static_cast<char16_t>(byte);
        }
        // Only the first name descriptor counts; any later one is ignored.
        return name;
    }
    return std::nullopt;
}

}
