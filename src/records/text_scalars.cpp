/*
 * Parses the scalar tokens of a TextSource: the literals null, true and false, strings, and
 * numbers. Each parser starts with m_index on the token's first byte and fills m_token or an
 * output view. It sets m_token_end one past the token but leaves m_index at the start, so the
 * token stays peeked until take() moves on. On failure m_index is left where parsing stopped,
 * which is the position syntax_error reports. Escaped strings are decoded into m_scratch; plain
 * ones are views into the input.
 */
#include "records/text_source.h"

#include "common/percent_decoding.h"
#include "records/text_syntax.h"
#include "records/utf8.h"

#include <charconv>
#include <cmath>

// The scalars of JSON text: literals, strings with their escapes, and numbers.

namespace kavrion::records {

namespace {

    bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // The bytes of a string's raw text before its closing quote, or all of them without one.
    std::size_t raw_string_length(std::string_view rest)
    {
        // A backslash skips the byte after it, so an escaped quote does not end the scan: for
        // a\"b" it returns 4. The result only bounds the decoded length.
        for (std::size_t at = 0; at < rest.size(); ++at) {
            if (rest[at] == '"')
                return at;
            if (rest[at] == '\\')
                ++at;
        }
        return rest.size();
    }

    // The power of ten of the first significant digit of a well-formed JSON number ("120" gives 2,
    // "0.05e-3" gives -5); zero gives 0.
    long long leading_power_of_ten(std::string_view number)
    {
        std::size_t i = number.front() == '-' ? 1 : 0;
        std::size_t const integer_start = i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9')
            ++i;
        long long power = static_cast<long long>(i - integer_start) - 1;
        // A leading 0 means the integer part adds nothing, and the power comes from the zeros
        // after the point; for example, "0.05" has one zero and gives -2.
        if (number[integer_start] == '0') {
            power = 0;
            if (i < number.size() && number[i] == '.') {
                std::size_t zeros = 0;
                for (++i; i < number.size() && number[i] == '0'; ++i)
                    ++zeros;
                // A fraction of only zeros, or no fraction at all, means the number is zero, which
                // gives 0 whatever the exponent.
                if (i >= number.size() || number[i] < '1' || number[i] > '9')
                    return 0;
                power = -static_cast<long long>(zeros) - 1;
            }
        }
        auto const e = number.find_first_of("eE");
        if (e == std::string_view::npos)
            return power;
        long long exponent = 0;
        std::size_t k = e + 1;
        bool const negative_exponent = number[k] == '-';
        if (number[k] == '+' || number[k] == '-')
            ++k;
        for (; k < number.size(); ++k)
            exponent = std::min(exponent * 10 + (number[k] - '0'), 1'000'000'000'000LL);
        return power + (negative_exponent ? -exponent : exponent);
    }

}

bool TextSource::parse_literal(std::string_view literal)
{
    // The first byte was already matched by peek_value's switch, so the comparison starts at the
    // second.
    std::size_t i = m_index + 1;
    for (std::size_t k = 1; k < literal.size(); ++k, ++i) {
        if (i >= m_text.size()) {
            m_index = i;
            syntax_error(syntax::eof_value);
            return false;
        }
        if (m_text[i] != literal[k]) {
            m_index = i;
            syntax_error("expected ident");
            return false;
        }
    }
    m_token_end = i;
    return true;
}

bool TextSource::parse_hex4(unsigned& out)
{
    out = 0;
    for (int k = 0; k < 4; ++k) {
        if (at_end()) {
            syntax_error(syntax::eof_string);
            return false;
        }
        if (!is_ascii_hex_digit(current())) {
            syntax_error("invalid escape");
            return false;
        }
        // Digits accumulate most significant first: "00e9" gives 0xE9.
        out = out * 16 + static_cast<unsigned>(hex_digit_value(current()));
        ++m_index;
    }
    return true;
}

// Called with m_index on the character after the backslash; appends the decoded text.
bool TextSource::parse_escape()
{
    if (at_end()) {
        syntax_error(syntax::eof_string);
        return false;
    }
    char const c = current();
    ++m_index;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        m_scratch += c;
        return true;
    case 'b':
        m_scratch += '\b';
        return true;
    case 'f':
        m_scratch += '\f';
        return true;
    case 'n':
        m_scratch += '\n';
        return true;
    case 'r':
        m_scratch += '\r';
        return true;
    case 't':
        m_scratch += '\t';
        return true;
    case 'u':
        break;
    default:
        // Steps back onto the bad byte so the error points at it rather than after it.
        --m_index;
        syntax_error("invalid escape");
        return false;
    }

    unsigned unit = 0;
    if (!parse_hex4(unit))
        return false;
    char32_t code_point = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        syntax_error("lone leading surrogate in hex escape");
        return false;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (m_index + 1 >= m_text.size() || m_text[m_index] != '\\' || m_text[m_index + 1] != 'u') {
            syntax_error("unexpected end of hex escape");
            return false;
        }
        m_index += 2;
        unsigned low = 0;
        if (!parse_hex4(low))
            return false;
        if (low < 0xDC00 || low > 0xDFFF) {
            syntax_error("lone leading surrogate in hex escape");
            return false;
        }
        // Combines the pair into one code point: D800 with DC00 gives 0x10000, and DBFF with DFFF
        // gives 0x10FFFF.
        code_point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(m_scratch, code_point);
    return true;
}

// Decodes the string that starts at m_index. Without escapes the result views the input itself.
bool TextSource::parse_string(std::string_view& out)
{
    std::size_t const start = m_index;
    ++m_index;
    std::size_t run_start = m_index;
    bool escaped = false;
    for (;;) {
        if (at_end()) {
            syntax_error(syntax::eof_string);
            return false;
        }
        auto const byte = static_cast<unsigned char>(current());
        if (byte == '"')
            break;
        if (byte < 0x20) {
            syntax_error("control character (\\u0000-\\u001F) found while parsing a string");
            return false;
        }
        if (byte == '\\') {
            if (!escaped) {
                // Decoded, the string is never longer than its raw text: room for all of it at once,
                // so that no block the scratch grows out of keeps a part of it (it may be a password).
                m_scratch.clear();
                m_scratch.reserve(raw_string_length(m_text.substr(run_start)));
            }
            escaped = true;
            // Copies the plain run up to the backslash before the escape appends its decoded text.
            m_scratch.append(m_text.substr(run_start, m_index - run_start));
            ++m_index;
            if (!parse_escape())
                return false;
            run_start = m_index;
            continue;
        }
        if (byte < 0x80) {
            ++m_index;
            continue;
        }
        // A byte of 0x80 or above must begin a valid UTF-8 sequence, which is skipped whole; a
        // length of 0 means it is invalid.
        std::size_t const length = utf8_sequence_length(m_text.substr(m_index));
        if (length == 0) {
            syntax_error("invalid unicode code point");
            return false;
        }
        m_index += length;
    }
    if (escaped) {
        m_scratch.append(m_text.substr(run_start, m_index - run_start));
        // The view points into m_scratch, so it stays valid only until the next escaped string
        // clears it or the source is destroyed.
        out = m_scratch;
    } else {
        out = m_text.substr(run_start, m_index - run_start);
    }
    m_token_end = m_index + 1;
    m_index = start;
    return true;
}

bool TextSource::parse_number()
{
    std::size_t const start = m_index;
    std::size_t i = m_index;
    // peek_value calls this only on '-' or a digit, so index i is in range here.
    bool const negative = m_text[i] == '-';
    if (negative)
        ++i;
    auto fail_at = [&](std::size_t at, std::string_view text) {
        m_index = at;
        // Running off the end reports the end-of-value error rather than the given text.
        syntax_error(at >= m_text.size() ? syntax::eof_value : text);
        return false;
    };
    if (i >= m_text.size() || !is_digit(m_text[i]))
        return fail_at(i, "invalid number");

    std::uint64_t significand = 0;
    bool overflow = false;
    if (m_text[i] == '0') {
        ++i;
        // A leading zero may not be followed by another digit, so "01" fails on the 1.
        if (i < m_text.size() && is_digit(m_text[i]))
            return fail_at(i, "invalid number");
    } else {
        for (; i < m_text.size() && is_digit(m_text[i]); ++i) {
            auto const digit = static_cast<std::uint64_t>(m_text[i] - '0');
            // Checks that significand * 10 + digit fits in 64 bits; once it does not, overflow is
            // set and the value is read as a double instead, as with "18446744073709551616".
            if (significand > (UINT64_MAX - digit) / 10)
                overflow = true;
            else
                significand = significand * 10 + digit;
        }
    }
    bool fractional = false;
    if (i < m_text.size() && m_text[i] == '.') {
        fractional = true;
        ++i;
        if (i >= m_text.size() || !is_digit(m_text[i]))
            return fail_at(i, "invalid number");
        while (i < m_text.size() && is_digit(m_text[i]))
            ++i;
    }
    if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
        // Any exponent makes the number floating point, so "1e2" is a Float, not an integer.
        fractional = true;
        ++i;
        if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
            ++i;
        if (i >= m_text.size() || !is_digit(m_text[i]))
            return fail_at(i, "invalid number");
        while (i < m_text.size() && is_digit(m_text[i]))
            ++i;
    }
    m_token_end = i;

    if (!fractional && !overflow) {
        if (!negative) {
            m_token.kind = TokenKind::Unsigned;
            m_token.unsigned_value = significand;
            return true;
        }
        // "-0" and magnitudes beyond the signed range are floating point, as they always were.
        if (significand != 0 && significand <= (std::uint64_t(1) << 63)) {
            m_token.kind = TokenKind::Signed;
            // Unsigned negation wraps and the cast yields the negative value: 5 becomes -5, and
            // 2^63 becomes INT64_MIN.
            m_token.signed_value = static_cast<std::int64_t>(0 - significand);
            return true;
        }
    }
    double value = 0;
    // from_chars reparses the whole token, including its sign, fraction and exponent.
    auto const [end, error] = std::from_chars(m_text.data() + start, m_text.data() + i, value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large has no JSON value.
        if (leading_power_of_ten(m_text.substr(start, i - start)) >= 0)
            return fail_at(start, "number out of range");
        value = negative ? -0.0 : 0.0;
    }
    m_token.kind = TokenKind::Float;
    m_token.float_value = value;
    return true;
}

}
