/*
 * Reads and writes the IPv4 and IPv6 forms a URL host may take. ends_in_a_number decides whether a
 * domain goes to parse_ipv4 at all. parse_ipv4 splits on dots, reads each part as decimal, octal
 * or hexadecimal through parse_ipv4_number, and lets the last number fill every byte the others
 * leave. parse_ipv6 reads hexadecimal pieces and remembers where "::" stood. expand_compression
 * later moves the pieces read after it to the end, and a dotted IPv4 tail fills two pieces.
 * serialise_ipv6 writes the result back with its first longest zero run compressed.
 */
#include "common/url_ip_address.h"

#include "common/url_encoding.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kavrion::url_detail {

namespace {

    // Any value above this fails, so larger ones are all kept as this one.
    constexpr std::uint64_t ipv4_number_ceiling = std::uint64_t(1) << 32;

    std::optional<std::uint64_t> parse_ipv4_number(std::string_view text)
    {
        // An empty part, as in "1..2", is no number.
        if (text.empty())
            return std::nullopt;
        int radix = 10;
        // The bare prefix "0x" reads as zero, because no digits are left for the loop.
        if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            text.remove_prefix(2);
            radix = 16;
        } else if (text.size() >= 2 && text[0] == '0') {
            text.remove_prefix(1);
            radix = 8;
        }
        std::uint64_t value = 0;
        for (char c : text) {
            // Octal accepts only '0' to '7' and decimal '0' to '9'; hex_digit_value below gives
            // those digits their plain values.
            bool const is_digit = radix == 16 ? is_ascii_hex_digit(c) : (c >= '0' && c < '0' + radix);
            if (!is_digit)
                return std::nullopt;
            // Clamping stops long inputs from wrapping around. A clamped value still fails in
            // parse_ipv4, since every accepted number is below 2^32, and value * 16 + 15 never
            // overflows 64 bits.
            value = std::min(value * radix + hex_digit_value(c), ipv4_number_ceiling);
        }
        return value;
    }

    std::vector<std::string_view> split_on_dots(std::string_view text)
    {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true) {
            auto const dot = text.find('.', start);
            // Empty parts are kept: "1..2" gives three parts and a trailing dot gives a trailing
            // empty one. Empty text gives one empty part.
            parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            if (dot == std::string_view::npos)
                return parts;
            start = dot + 1;
        }
    }

    // Index of the first longest run of at least two zero pieces, or 8 when there is none.
    std::size_t compressed_run_start(Ipv6Address const& address)
    {
        // Starting best_length at 1 means only runs of two or more replace the answer of 8. The
        // strict comparison keeps the first of equally long runs; for 1:0:0:2:0:0:0:3 the answer
        // is 4.
        std::size_t best_start = address.size();
        std::size_t best_length = 1;
        for (std::size_t start = 0; start < address.size();) {
            std::size_t end = start;
            while (end < address.size() && address[end] == 0)
                ++end;
            if (end - start > best_length) {
                best_start = start;
                best_length = end - start;
            }
            // Step past a non-zero piece, or jump to the end of the zero run just measured.
            start = end == start ? start + 1 : end;
        }
        return best_start;
    }

    // Reads the dotted IPv4 tail of an IPv6 address into two pieces; position starts at its first digit.
    bool parse_ipv4_in_ipv6(std::string_view text, std::size_t position, Ipv6Address& address, std::size_t& piece)
    {
        int numbers_seen = 0;
        while (position < text.size()) {
            // Every number after the first needs a dot before it, and a fifth number fails.
            if (numbers_seen > 0) {
                if (text[position] != '.' || numbers_seen >= 4)
                    return false;
                ++position;
            }
            if (position >= text.size() || !is_ascii_digit(text[position]))
                return false;
            // -1 marks "no digit yet". Seeing value 0 with another digit to come refuses leading
            // zeros such as "01".
            int value = -1;
            while (position < text.size() && is_ascii_digit(text[position])) {
                int const digit = text[position] - '0';
                if (value == 0)
                    return false;
                value = value < 0 ? digit : value * 10 + digit;
                if (value > 255)
                    return false;
                ++position;
            }
            address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + value);
            ++numbers_seen;
            if (numbers_seen == 2 || numbers_seen == 4)
                ++piece;
        }
        // A tail with fewer than four numbers, such as "1.2.3", fails.
        return numbers_seen == 4;
    }

    // Moves the pieces read after "::" to the end of the address.
    void expand_compression(Ipv6Address& address, std::size_t compress, std::size_t piece)
    {
        // For "1::2", parse_ipv6 leaves 1,0,2 with compress 2 and piece 3. One swap moves the 2 to
        // index 7, giving 1:0:0:0:0:0:0:2.
        std::size_t swaps = piece - compress;
        piece = address.size() - 1;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[compress + swaps - 1]);
            --piece;
            --swaps;
        }
    }

}

bool ends_in_a_number(std::string_view domain)
{
    if (domain.empty())
        return false;
    // One trailing dot is ignored, unless the text is only ".".
    if (domain.back() == '.' && domain.size() > 1)
        domain.remove_suffix(1);
    auto const last_dot = domain.rfind('.');
    auto const last = last_dot == std::string_view::npos ? domain : domain.substr(last_dot + 1);
    bool all_digits = !last.empty();
    for (char c : last)
        all_digits = all_digits && is_ascii_digit(c);
    // The last label counts when it is all decimal digits, even invalid octal such as "09", or
    // when it reads as a number, such as "0x1f". "a.b" and "a." do not count.
    return all_digits || parse_ipv4_number(last).has_value();
}

std::optional<std::uint32_t> parse_ipv4(std::string_view text)
{
    auto parts = split_on_dots(text);
    // A single trailing dot is allowed, so "1.2.3.4." still has four parts.
    if (parts.back().empty() && parts.size() > 1)
        parts.pop_back();
    if (parts.size() > 4)
        return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (auto part : parts) {
        auto const number = parse_ipv4_number(part);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    std::uint64_t address = numbers.back();
    // With n numbers, the last one must fit the 5 - n lowest bytes. For "10.1", n is 2, so 1 must
    // be below 2^24, and the result is 10.0.0.1.
    if (address >= (std::uint64_t(1) << (8 * (5 - numbers.size()))))
        return std::nullopt;
    for (std::size_t index = 0; index + 1 < numbers.size(); ++index) {
        if (numbers[index] > 255)
            return std::nullopt;
        // Each earlier number fills one byte, counting down from the most significant.
        address += numbers[index] << (8 * (3 - index));
    }
    return static_cast<std::uint32_t>(address);
}

std::string serialise_ipv4(std::uint32_t address)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Bytes are written from the most significant byte down, in decimal.
        out += std::to_string((address >> shift) & 0xff);
        if (shift > 0)
            out += '.';
    }
    return out;
}

std::optional<Ipv6Address> parse_ipv6(std::string_view text)
{
    Ipv6Address address {};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t position = 0;
    // Reading past the end yields '\0', so the one-character lookaheads below need no bounds
    // checks.
    auto at = [&](std::size_t index) { return index < text.size() ? text[index] : '\0'; };
    if (at(0) == ':') {
        if (at(1) != ':')
            return std::nullopt;
        position = 2;
        // A leading ':' must be "::". Taking compress from the incremented piece reserves the zero
        // piece that "::" stands for.
        compress = ++piece;
    }
    while (position < text.size()) {
        // A ninth piece fails.
        if (piece == address.size())
            return std::nullopt;
        if (text[position] == ':') {
            if (compress)
                return std::nullopt;
            ++position;
            compress = ++piece;
            continue;
        }
        std::uint16_t value = 0;
        std::size_t length = 0;
        // At most four hex digits are read, so "12345" stops before its '5' and then fails on it
        // below.
        while (length < 4 && position < text.size() && is_ascii_hex_digit(text[position])) {
            value = static_cast<std::uint16_t>(value * 0x10 + hex_digit_value(text[position]));
            ++position;
            ++length;
        }
        // A dot means the digits just read were the first IPv4 number. They are read again from
        // their start as decimal, and only while two pieces remain free.
        if (at(position) == '.') {
            if (length == 0 || piece > 6 || !parse_ipv4_in_ipv6(text, position - length, address, piece))
                return std::nullopt;
            break;
        }
        if (at(position) == ':') {
            ++position;
            // A ':' with nothing after it, as in "1:", fails.
            if (position == text.size())
                return std::nullopt;
        } else if (position < text.size()) {
            return std::nullopt;
        }
        address[piece++] = value;
    }
    if (compress)
        expand_compression(address, *compress, piece);
    else if (piece != address.size())
        return std::nullopt;
    return address;
}

std::string serialise_ipv6(Ipv6Address const& address)
{
    static constexpr char hex[] = "0123456789abcdef";
    auto const compress = compressed_run_start(address);
    std::string out = "[";
    bool ignore_zero = false;
    for (std::size_t piece = 0; piece < address.size(); ++piece) {
        // Skips the zero pieces that follow the start of the compressed run; the first non-zero
        // piece ends the skipping.
        if (ignore_zero && address[piece] == 0)
            continue;
        ignore_zero = false;
        if (piece == compress) {
            // Only one ':' is added after a piece because that piece already wrote its own
            // separator. [1,0,0,0,0,0,0,2] becomes "[1::2]" and [0,0,0,0,0,0,0,1] becomes "[::1]".
            out += piece == 0 ? "::" : ":";
            ignore_zero = true;
            continue;
        }
        std::string digits;
        // Digits are prepended lowest nibble first, so no leading zeros appear and a zero piece
        // still writes "0".
        for (std::uint16_t value = address[piece]; value != 0 || digits.empty(); value >>= 4)
            digits.insert(digits.begin(), hex[value & 0xf]);
        out += digits;
        if (piece != address.size() - 1)
            out += ':';
    }
    return out + "]";
}

}
