/*
 * UTF-8 text helpers built on ICU. They lower-case text through UTF-16 with ill-formed bytes
 * substituted, walk code points with U+FFFD for bad sequences, convert UTF-16 to UTF-8 strictly,
 * trim Unicode white space, and remove substrings. An ICU failure or a broken surrogate gives an
 * empty string or nullopt instead of an error.
 */
#include "equipment_detection/unicode_text.h"

#include "records/utf8.h"

#include <algorithm>
#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace kavrion::equipment_detection {

namespace {

    constexpr UChar32 replacement_character = 0xFFFD;

    std::u16string utf16_with_substitution(std::string_view text)
    {
        // UTF-16 never needs more units than UTF-8 has bytes (a 1-byte sequence gives 1 unit, a
        // 4-byte sequence gives 2), so text.size() is always enough room.
        std::u16string units(text.size(), u'\0');
        std::int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<std::int32_t>(units.size()), &length,
            text.data(), static_cast<std::int32_t>(text.size()), replacement_character, nullptr, &status);
        // On failure the result is empty, so unicode_lower then returns an empty string.
        if (U_FAILURE(status))
            return {};
        units.resize(static_cast<std::size_t>(length));
        return units;
    }

    // Each code point of well-formed UTF-8, or U+FFFD for an ill-formed sequence.
    template<typename Visit>
    void for_each_code_point(std::string_view text, Visit visit)
    {
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data());
        auto const length = static_cast<std::int32_t>(text.size());
        for (std::int32_t at = 0; at < length;) {
            auto const start = at;
            UChar32 c = 0;
            // U8_NEXT moves at past the sequence and sets c negative when the bytes are
            // ill-formed.
            U8_NEXT(bytes, at, length, c);
            if (!visit(
                    c < 0 ? replacement_character : c, static_cast<std::size_t>(start), static_cast<std::size_t>(at)))
                return;
        }
    }

}

std::string unicode_lower(std::string_view text)
{
    auto const source = utf16_with_substitution(text);
    // Lower-casing can lengthen a text (İ becomes i and a combining dot): ask for the size first.
    UErrorCode status = U_ZERO_ERROR;
    // The pre-flight call with no buffer returns the needed length but leaves an overflow status,
    // which is why status is reset before the real call. The empty locale selects root casing.
    auto const needed = u_strToLower(nullptr, 0, reinterpret_cast<UChar const*>(source.data()),
        static_cast<std::int32_t>(source.size()), "", &status);
    std::u16string lower(static_cast<std::size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    u_strToLower(reinterpret_cast<UChar*>(lower.data()), needed, reinterpret_cast<UChar const*>(source.data()),
        static_cast<std::int32_t>(source.size()), "", &status);
    if (U_FAILURE(status))
        return {};
    return utf8_from_utf16(lower).value_or(std::string());
}

bool has_alphabetic(std::string_view text)
{
    bool found = false;
    for_each_code_point(text, [&](UChar32 c, std::size_t, std::size_t) {
        // The walk stops at the first alphabetic code point. Digits are not alphabetic, so "104"
        // gives false.
        found = u_hasBinaryProperty(c, UCHAR_ALPHABETIC);
        return !found;
    });
    return found;
}

std::optional<std::string> utf8_from_utf16(std::u16string_view units)
{
    std::string text;
    for (std::size_t at = 0; at < units.size(); ++at) {
        char32_t const unit = units[at];
        if (U16_IS_SINGLE(unit)) {
            records::append_utf8(text, unit);
            continue;
        }
        // A lone or reversed surrogate fails the whole conversion instead of being replaced.
        if (!U16_IS_LEAD(unit) || at + 1 == units.size() || !U16_IS_TRAIL(units[at + 1]))
            return std::nullopt;
        records::append_utf8(text, U16_GET_SUPPLEMENTARY(unit, units[at + 1]));
        ++at;
    }
    return text;
}

std::string trim_unicode_white_space(std::string_view text)
{
    std::size_t begin = text.size();
    std::size_t end = 0;
    // begin takes the start of the first non-space code point and end the end of the last one.
    // Empty or all-space text leaves begin at size and end at 0, which gives an empty result.
    for_each_code_point(text, [&](UChar32 c, std::size_t start, std::size_t next) {
        if (!u_isUWhiteSpace(c)) {
            begin = std::min(begin, start);
            end = next;
        }
        return true;
    });
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

// An empty word would be found at the same place forever, so it is handled first. Matches are
// removed left to right and the result is not scanned again: removing "key" from "kekeyy" leaves
// "key".
std::string remove_all(std::string_view text, std::string_view word)
{
    if (word.empty())
        return std::string(text);
    std::string rest;
    std::size_t at = 0;
    for (auto found = text.find(word); found != std::string_view::npos; found = text.find(word, at)) {
        rest.append(text.substr(at, found - at));
        at = found + word.size();
    }
    rest.append(text.substr(at));
    return rest;
}

}
