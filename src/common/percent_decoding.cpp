/*
 * Turns percent-escapes back into raw bytes, with the hex-digit helpers that the escape check
 * relies on.
 */
#include "common/percent_decoding.h"

namespace kavrion {

bool is_ascii_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Only 'A' to 'F' should reach here; callers check is_ascii_hex_digit first.
    return c - 'A' + 10;
}

std::string percent_decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Both digits must exist and be hex: "%41" gives "A", while "%4" at the end or "%zz" is
        // copied unchanged.
        if (text[index] == '%' && index + 2 < text.size() && is_ascii_hex_digit(text[index + 1])
            && is_ascii_hex_digit(text[index + 2])) {
            out += static_cast<char>(hex_digit_value(text[index + 1]) * 16 + hex_digit_value(text[index + 2]));
            index += 2;
            continue;
        }
        out += text[index];
    }
    return out;
}

}
