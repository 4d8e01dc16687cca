/*
 * Converts between UTF-8 text and the bytes of a registry string value, which are UTF-16LE. Both
 * directions decode with ICU macros and substitute U+FFFD for anything ill-formed, so neither
 * direction fails.
 */
#include "platform/registry/registry_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace kavrion::registry {

namespace {

    constexpr UChar32 replacement = 0xFFFD;

    void append_unit(std::vector<std::uint8_t>& out, std::uint16_t unit)
    {
        // Low byte first, as UTF-16LE requires.
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }

    std::vector<char16_t> units_up_to_zero(std::span<std::uint8_t const> data)
    {
        std::vector<char16_t> units;
        units.reserve(data.size() / 2 + 1);
        for (std::size_t at = 0; at < data.size(); at += 2) {
            // An odd trailing byte is padded with a zero high byte: {0x41} gives the unit 0x0041.
            std::uint16_t const high = at + 1 < data.size() ? data[at + 1] : 0;
            auto const unit = static_cast<char16_t>(data[at] | (high << 8));
            // Stops at the first zero unit. Units after it are ignored, and data without a
            // terminator is read to its end.
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        return units;
    }

}

std::vector<std::uint8_t> string_value_data(std::string_view text)
{
    std::vector<std::uint8_t> data;
    // Each UTF-8 byte yields at most two output bytes, and 2 more are for the terminator. A
    // four-byte sequence becomes a surrogate pair of 4 bytes.
    data.reserve(text.size() * 2 + 2);
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data());
    auto const length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        // Each ill-formed sequence that U8_NEXT skips becomes one U+FFFD.
        if (c < 0)
            c = replacement;
        if (U_IS_BMP(c)) {
            append_unit(data, static_cast<std::uint16_t>(c));
        } else {
            // A code point above U+FFFF becomes a surrogate pair: U+1F600 gives D83D followed by
            // DE00.
            append_unit(data, U16_LEAD(c));
            append_unit(data, U16_TRAIL(c));
        }
    }
    append_unit(data, 0);
    return data;
}

std::string string_value_text(std::span<std::uint8_t const> data)
{
    auto const units = units_up_to_zero(data);
    std::string text;
    // A single unit yields at most 3 UTF-8 bytes, and a pair of units yields 4.
    text.reserve(units.size() * 3);
    auto const length = static_cast<std::int32_t>(units.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U16_NEXT(units.data(), at, length, c);
        // U16_NEXT returns an unpaired surrogate as it is, and it is replaced here.
        if (U_IS_SURROGATE(c))
            c = replacement;
        char bytes[U8_MAX_LENGTH];
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(bytes, written, c);
        text.append(bytes, static_cast<std::size_t>(written));
    }
    return text;
}

}
