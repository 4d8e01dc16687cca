/*
 * Holds the Devices destructor and the UTF-8 to UTF-16 conversion, done with ICU.
 */
#include "platform/devices/devices.h"

#include <limits>
#include <unicode/ustring.h>

namespace kavrion::devices {

Devices::~Devices() = default;

std::optional<std::u16string> utf16_from_utf8(std::string_view text)
{
    // ICU takes 32-bit lengths, so longer text is refused.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    // UTF-8 never needs more UTF-16 units than it has bytes.
    std::u16string units(text.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(units.data()), static_cast<std::int32_t>(units.size()), &length, text.data(),
        static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Trims to the units ICU wrote; a buffer filled exactly raises only a warning, which U_FAILURE
    // does not count as failure.
    units.resize(static_cast<std::size_t>(length));
    return units;
}

}
