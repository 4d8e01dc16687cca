#pragma once

#include "platform/shell/runtime.h"

#include <memory>
#include <string>

namespace kavrion::shell {

// A text message as a page posts it: its length in UTF-16 units, two for a character beyond U+FFFF.
inline PageMessage page_text(std::string text)
{
    std::size_t units = 0;
    for (char c : text) {
        auto const byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80; // one per character
        units += byte >= 0xF0; // and one more for a surrogate pair
    }
    // Wiped when the message goes, as the engine's buffer is: a call may carry a password.
    auto const held = std::make_shared<SecretText const>(std::move(text));
    return { true, units, [held] { return held->text(); } };
}

}
