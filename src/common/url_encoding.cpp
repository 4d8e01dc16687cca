/*
 * Gives the URL code its byte-level helpers: percent-encoding by nested encode sets, ASCII-only
 * case folding and comparison, and a UTF-8 reader that both checks and repairs text.
 * next_utf8_sequence is the shared core: is_valid_utf8 stops at the first ill-formed sequence it
 * returns, while utf8_with_replacement writes one U+FFFD for each such sequence and carries on.
 */
#include "common/url_encoding.h"

#include <cstddef>

namespace kavrion::url_detail {

namespace {

    char ascii_lowercase_byte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // Every set encodes these, so DEL and every byte of a multi-byte character always become
    // escapes.
    bool is_c0_control_or_beyond_ascii(unsigned char byte) { return byte < 0x20 || byte > 0x7e; }

    bool is_in_query_extra(unsigned char byte)
    {
        return byte == ' ' || byte == '"' || byte == '#' || byte == '<' || byte == '>';
    }

    bool is_in_path_extra(unsigned char byte) { return byte == '?' || byte == '`' || byte == '{' || byte == '}'; }

    bool is_in_userinfo_extra(unsigned char byte)
    {
        // The range '[' to '^' covers "[", "\", "]" and "^".
        return byte == '/' || byte == ':' || byte == ';' || byte == '=' || byte == '@' || (byte >= '[' && byte <= '^')
            || byte == '|';
    }

    // The UTF-8 bytes of U+FFFD.
    constexpr std::string_view replacement_character = "\xef\xbf\xbd";

    struct Utf8Sequence {
        std::size_t length; // bytes taken from the input
        bool well_formed;
    };

    // The sequence at the start of bytes, read by the UTF-8 decoder of the Encoding Standard: an
    // ill-formed one ends before the byte that broke it, which then starts the next sequence.
    Utf8Sequence next_utf8_sequence(std::string_view bytes)
    {
        auto const lead = static_cast<unsigned char>(bytes[0]);
        std::size_t needed = 0;
        unsigned char lower = 0x80;
        unsigned char upper = 0xbf;
        if (lead <= 0x7f)
            return { 1, true };
        if (lead >= 0xc2 && lead <= 0xdf) {
            needed = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            needed = 2;
            // Narrower second-byte ranges reject overlong forms after E0 and F0, surrogates after
            // ED, and code points above U+10FFFF after F4; leads C0, C1 and F5 to FF take the else
            // branch.
            lower = lead == 0xe0 ? 0xa0 : 0x80;
            upper = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            needed = 3;
            lower = lead == 0xf0 ? 0x90 : 0x80;
            upper = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return { 1, false };
        }
        std::size_t seen = 0;
        // The end of the input stops the loop, so a cut-off sequence comes out ill-formed.
        while (seen < needed && seen + 1 < bytes.size()) {
            auto const next = static_cast<unsigned char>(bytes[seen + 1]);
            if (next < lower || next > upper)
                break;
            // Only the second byte has narrowed bounds; later bytes may be any of 80 to BF.
            lower = 0x80;
            upper = 0xbf;
            ++seen;
        }
        // For "\xE2\x82A", E2 needs two more bytes, 82 fits and 'A' does not, so this returns
        // length 2, ill-formed, and 'A' begins the next sequence: one U+FFFD, then "A".
        return { seen + 1, seen == needed };
    }

    bool is_in_encode_set(unsigned char byte, EncodeSet set)
    {
        if (is_c0_control_or_beyond_ascii(byte))
            return true;
        // The sets are nested: Path adds to the Query extras, and Userinfo adds to Path.
        switch (set) {
        case EncodeSet::C0Control:
            return false;
        case EncodeSet::Fragment:
            return byte == ' ' || byte == '"' || byte == '<' || byte == '>' || byte == '`';
        case EncodeSet::Query:
            return is_in_query_extra(byte);
        case EncodeSet::SpecialQuery:
            return is_in_query_extra(byte) || byte == '\'';
        case EncodeSet::Path:
            return is_in_query_extra(byte) || is_in_path_extra(byte);
        case EncodeSet::Userinfo:
            return is_in_query_extra(byte) || is_in_path_extra(byte) || is_in_userinfo_extra(byte);
        }
        return true;
    }

}

void append_percent_encoded(std::string& out, std::string_view text, EncodeSet set)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        auto const byte = static_cast<unsigned char>(c);
        if (!is_in_encode_set(byte, set)) {
            out += c;
            continue;
        }
        out += '%';
        // Upper-case hex digits: byte 0xE9 becomes "%E9".
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
    }
}

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::string ascii_lowercase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ascii_lowercase_byte(c);
    return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (ascii_lowercase_byte(a[index]) != ascii_lowercase_byte(b[index]))
            return false;
    }
    return true;
}

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equals_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

bool is_valid_utf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        auto const sequence = next_utf8_sequence(bytes);
        if (!sequence.well_formed)
            return false;
        bytes.remove_prefix(sequence.length);
    }
    return true;
}

std::string utf8_with_replacement(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        auto const sequence = next_utf8_sequence(bytes);
        if (sequence.well_formed)
            out.append(bytes.substr(0, sequence.length));
        else
            out.append(replacement_character);
        bytes.remove_prefix(sequence.length);
    }
    return out;
}

}
