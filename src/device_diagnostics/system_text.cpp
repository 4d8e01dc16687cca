/*
 * Turns a UTF-16 buffer that the system filled into display text, walking it code point by code
 * point with ICU.
 */
#include "device_diagnostics/system_text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace kavrion::device_diagnostics {

namespace {

    bool is_control(UChar32 c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

    void append_utf8(std::string& text, UChar32 c)
    {
        // c is a scalar value: surrogates were refused before.
        char bytes[U8_MAX_LENGTH];
        std::int32_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        text.append(bytes, static_cast<std::size_t>(length));
    }

}

std::optional<std::string> clean_system_text(std::u16string_view buffer, std::size_t capacity)
{
    auto units = buffer.substr(0, capacity);
    units = units.substr(0, units.find(u'\0'));
    std::string text;
    // White space sets a pending blank only when text already exists. The blank is written just
    // before the next visible character, so "  C:  x " becomes "C: x".
    bool blank_pending = false;
    auto const length = static_cast<std::int32_t>(units.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U16_NEXT(units.data(), at, length, c);
        // U16_NEXT yields a lone surrogate when a pair is broken, so any ill-formed input ends
        // here.
        if (U_IS_SURROGATE(c))
            return std::nullopt;
        if (u_isUWhiteSpace(c)) {
            blank_pending = !text.empty();
            continue;
        }
        if (is_control(c))
            return std::nullopt;
        if (blank_pending)
            text += ' ';
        blank_pending = false;
        append_utf8(text, c);
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

}
