#include "local_files/text_filters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <utility>

namespace kavrion::local_files {

namespace {

    // Below this no character outside ASCII is a letter or a digit ("ª" is the first).
    constexpr UChar32 first_non_ascii_alphanumeric = 0xAA;

    bool is_ascii_alphanumeric(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }

    char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // The character at the start of text and its length in bytes; a negative value for an ill-formed
    // sequence, which then spans the bytes of its longest well-formed start (at least one).
    std::pair<UChar32, std::size_t> next_character(std::string_view text)
    {
        auto const length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), U8_MAX_LENGTH));
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data());
        std::int32_t consumed = 0;
        UChar32 c = 0;
        U8_NEXT(bytes, consumed, length, c);
        return { c, static_cast<std::size_t>(consumed) };
    }

    bool is_unicode_alphanumeric(UChar32 c)
    {
        if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC))
            return true;
        auto const category = u_charType(c);
        return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
    }

    // The root locale's full mapping of the character alone: no language's rules, and a lone
    // character has no context that would change it.
    void append_lower(std::string& out, UChar32 c)
    {
        std::array<UChar, U16_MAX_LENGTH> source {};
        std::int32_t source_length = 0;
        U16_APPEND_UNSAFE(source.data(), source_length, c);
        std::array<UChar, 8> lower {};
        UErrorCode status = U_ZERO_ERROR;
        auto const lower_length = u_strToLower(
            lower.data(), static_cast<std::int32_t>(lower.size()), source.data(), source_length, "", &status);
        if (U_FAILURE(status))
            return;
        std::array<char, 32> bytes {};
        std::int32_t byte_length = 0;
        status = U_ZERO_ERROR;
        u_strToUTF8(
            bytes.data(), static_cast<std::int32_t>(bytes.size()), &byte_length, lower.data(), lower_length, &status);
        if (U_SUCCESS(status))
            out.append(bytes.data(), static_cast<std::size_t>(byte_length));
    }

}

std::string keep_filename_chars(std::string_view text, std::size_t limit)
{
    // Bytes of UTF-8 below 0x80 are whole characters, and every kept character is one of them.
    std::string kept;
    for (char const c : text) {
        if (kept.size() == limit)
            break;
        if (is_ascii_alphanumeric(c) || c == '_' || c == '-')
            kept += c;
    }
    return kept;
}

std::string truncate_chars(std::string_view text, std::size_t n)
{
    std::size_t end = 0;
    for (std::size_t count = 0; count < n && end < text.size(); ++count)
        end += next_character(text.substr(end)).second;
    return std::string(text.substr(0, end));
}

std::string keep_alnum_lowercase(std::string_view text)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        auto const [c, length] = next_character(text.substr(at));
        at += length;
        if (c >= 0 && c < 0x80) {
            if (is_ascii_alphanumeric(static_cast<char>(c)))
                kept += ascii_lower(static_cast<char>(c));
        } else if (c >= first_non_ascii_alphanumeric && is_unicode_alphanumeric(c)) {
            append_lower(kept, c);
        }
    }
    return kept;
}

}
