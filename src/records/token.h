#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::records {

// One value as the reader meets it, before a record decides what it may be.
enum class TokenKind : std::uint8_t {
    Null,
    Bool,
    Unsigned, // a non-negative integer within 64 bits
    Signed, // a negative integer within 64 bits
    Float, // a fraction or exponent, "-0", or an integer beyond 64 bits
    String,
    BeginArray,
    BeginObject,
    Invalid, // the source has failed; its message says why
};

struct Token {
    TokenKind kind = TokenKind::Invalid;
    bool boolean = false;
    std::uint64_t unsigned_value = 0;
    std::int64_t signed_value = 0;
    double float_value = 0;
    std::string_view text; // valid until the source moves on

    bool is_scalar() const { return kind != TokenKind::BeginArray && kind != TokenKind::BeginObject; }
};

// "<found>" of the reader's messages: "null", "boolean `true`", "integer `5`", "floating point `1.5`",
// "string \"a\"", "sequence", "map".
std::string describe_found(Token const& token);

// A string in double quotes with quotes, backslashes and control characters escaped.
std::string quote_for_message(std::string_view text);

// "`a`", "`a` or `b`", "one of `a`, `b`, `c`"; the names in the order given.
std::string list_names(std::string_view const* names, std::size_t count);

// The message texts of the reader, in one place.
namespace message {
    std::string invalid_type(Token const& found, std::string_view expected);
    std::string invalid_value(Token const& found, std::string_view expected);
    std::string missing_field(std::string_view key);
    std::string unknown_field(std::string_view key, std::string_view expected_list);
    std::string duplicate_field(std::string_view key);
    std::string unknown_variant(std::string_view text, std::string_view expected_list);
    std::string invalid_length(std::size_t length, std::string_view expected);
}

}
