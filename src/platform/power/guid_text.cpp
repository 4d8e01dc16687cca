/*
 * Converts a power plan's Guid to and from its 36-character text form. guid_text prints the four
 * fields as fixed-width lower-case hexadecimal groups joined by dashes. guid_from_text checks the
 * length and the dash places, then packs the 32 digits into 16 bytes in reading order. From those
 * bytes it reads the first three fields as big-endian numbers and copies the last eight bytes as
 * they stand.
 */
#include "platform/power/guid_text.h"

#include <algorithm>
#include <cstdio>

namespace kavrion::power {

namespace {

    constexpr std::size_t guid_text_length = 36;
    // Indexes of the four dashes in the 8-4-4-4-12 layout; every other index must hold a
    // hexadecimal digit.
    constexpr std::array<std::size_t, 4> dash_positions { 8, 13, 18, 23 };

    std::optional<std::uint8_t> hex_digit(char c)
    {
        if (c >= '0' && c <= '9')
            return static_cast<std::uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<std::uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<std::uint8_t>(c - 'A' + 10);
        return std::nullopt;
    }

}

std::string guid_text(Guid const& guid)
{
    // One byte more than the text, for the terminator snprintf writes; each field is printed at a
    // fixed width, so the copy below takes exactly 36 characters.
    char text[guid_text_length + 1];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.data1, guid.data2,
        guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
        guid.data4[6], guid.data4[7]);
    return std::string(text, guid_text_length);
}

std::optional<Guid> guid_from_text(std::string_view text)
{
    if (text.size() != guid_text_length)
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes {};
    std::size_t nibble = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Dash places are checked first, so a '-' anywhere else fails later as a non-digit, and a
        // digit at a dash place fails here.
        if (std::find(dash_positions.begin(), dash_positions.end(), at) != dash_positions.end()) {
            if (text[at] != '-')
                return std::nullopt;
            continue;
        }
        auto const digit = hex_digit(text[at]);
        if (!digit)
            return std::nullopt;
        // Two digits make one byte, high half first: "3f" gives 0x3, then 0x3 << 4 | 0xf = 0x3f.
        // The 32 digits fill the 16 bytes exactly.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] << 4 | *digit);
        ++nibble;
    }
    // Reads count bytes starting at from as one big-endian number: bytes 0x12, 0x34 give 0x1234.
    auto const take = [&](std::size_t from, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = from; i < from + count; ++i)
            value = value << 8 | bytes[i];
        return value;
    };
    Guid guid { take(0, 4), static_cast<std::uint16_t>(take(4, 2)), static_cast<std::uint16_t>(take(6, 2)), {} };
    std::copy(bytes.begin() + 8, bytes.end(), guid.data4.begin());
    return guid;
}

}
