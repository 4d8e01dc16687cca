/*
 * Handles UTF-8 text. utf8_sequence_length checks one sequence at a time, and every function that
 * walks text steps by it. decode turns a checked sequence into a code point, and append_utf8
 * encodes one. The UTF-16 conversions return nothing at the first ill-formed sequence or unpaired
 * surrogate. The trim function strips White_Space characters from both ends.
 */
#include "records/utf8.h"

namespace kavrion::records {

namespace {

    // A lone byte such as 0x85 never reaches this test, because white_space_at first needs a
    // well-formed sequence. So U+0085 and U+00A0 count only as their two-byte forms.
    bool is_white_space(char32_t c)
    {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
            || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    }

    // Expects a sequence that utf8_sequence_length accepted. The lead mask keeps 5, 4 or 3 payload
    // bits for lengths 2, 3 or 4. For example, C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
    char32_t decode(std::string_view sequence)
    {
        auto const lead = static_cast<unsigned char>(sequence[0]);
        if (sequence.size() == 1)
            return lead;
        char32_t value = lead & (0x7F >> sequence.size());
        for (char const c : sequence.substr(1))
            value = (value << 6) | (static_cast<unsigned char>(c) & 0x3F);
        return value;
    }

    // Whether a well-formed white-space character of length bytes starts at the front of text.
    bool white_space_at(std::string_view text, std::size_t length)
    {
        // Both checks are needed. The backward scan in trim can hand in a stray continuation byte
        // or a cut-off sequence, and those must fail here rather than be decoded.
        return length != 0 && utf8_sequence_length(text) == length && is_white_space(decode(text.substr(0, length)));
    }

}

// Encodes by range into one to four bytes, taking c as given. For example, U+20AC gives E2 82 AC.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t utf8_sequence_length(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The bounds check makes a sequence cut off at the end of the bytes return 0.
    auto continuation = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < bytes.size() && byte(i) >= low && byte(i) <= high;
    };
    unsigned char const lead = byte(0);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 the second byte must be at least A0, which excludes overlong forms. After ED it
        // may be at most 9F, which excludes the surrogates U+D800 to U+DFFF.
        unsigned char const low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned char const high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 the second byte must be at least 90, which excludes overlong forms. After F4 it
        // may be at most 8F, which caps the value at U+10FFFF. Leads F5 and up fall through to 0.
        unsigned char const low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned char const high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

std::string_view trim_unicode_white_space(std::string_view text)
{
    while (!text.empty()) {
        auto const length = utf8_sequence_length(text);
        if (!white_space_at(text, length))
            break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        // The last character starts at the last byte that is no continuation byte, at most four back.
        std::size_t start = text.size() - 1;
        // The scan steps back at most three bytes, giving a candidate of up to four. For example,
        // "a" followed by E3 80 80 steps back over 80 80 to E3, checks the three bytes as U+3000,
        // and removes them.
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        if (!white_space_at(text.substr(start), text.size() - start))
            break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

std::optional<std::u16string> utf16_from_utf8(std::string_view text)
{
    std::u16string units;
    while (!text.empty()) {
        std::size_t const length = utf8_sequence_length(text);
        if (length == 0)
            return std::nullopt;
        char32_t const c = decode(text.substr(0, length));
        // Code points above U+FFFF become a surrogate pair. For example, U+1F600 gives 0xF600
        // after subtracting 0x10000, which yields D83D then DE00.
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        text.remove_prefix(length);
    }
    return units;
}

std::optional<std::string> utf8_from_utf16(std::u16string_view units)
{
    std::string text;
    for (std::size_t at = 0; at < units.size(); ++at) {
        char32_t const unit = units[at];
        bool const lead = unit >= 0xD800 && unit <= 0xDBFF;
        bool const trail = unit >= 0xDC00 && unit <= 0xDFFF;
        if (!lead && !trail) {
            append_utf8(text, unit);
            continue;
        }
        // This refuses a trail unit first, a lead unit at the very end, and a lead unit not
        // followed by a trail. The ++at below skips the trail of an accepted pair.
        if (trail || at + 1 == units.size() || units[at + 1] < 0xDC00 || units[at + 1] > 0xDFFF)
            return std::nullopt;
        append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[at + 1] - 0xDC00));
        ++at;
    }
    return text;
}

}
