#include "platform/devices/devices.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace kavrion::devices {

Devices::~Devices() = default;

std::optional<std::u16string> utf16_from_utf8(std::string_view text)
{
    std::u16string units;
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data());
    auto const length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0)
            return std::nullopt;
        if (U16_LENGTH(c) == 1) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(U16_LEAD(c));
            units += static_cast<char16_t>(U16_TRAIL(c));
        }
    }
    return units;
}

}
