/*
 * Builds the reader's error texts. describe_found turns a Token into the "<found>" phrase,
 * quote_for_message escapes text shown inside a message, and list_names joins expected names. The
 * message functions fill fixed templates with these pieces, so every message has the same shape.
 */
#include "records/token.h"

#include "records/number_text.h"

#include <cstdio>

namespace kavrion::records {

std::string quote_for_message(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\0':
            quoted += "\\0";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char escape[16];
                std::snprintf(escape, sizeof escape, "\\u{%x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

// Strings go through quote_for_message, e.g. the text a"b gives string "a\"b". Invalid breaks out
// of the switch to the shared "nothing", the word list_names also uses for an empty list.
std::string describe_found(Token const& token)
{
    switch (token.kind) {
    case TokenKind::Null:
        return "null";
    case TokenKind::Bool:
        return token.boolean ? "boolean `true`" : "boolean `false`";
    case TokenKind::Unsigned:
        return "integer `" + std::to_string(token.unsigned_value) + "`";
    case TokenKind::Signed:
        return "integer `" + std::to_string(token.signed_value) + "`";
    case TokenKind::Float:
        return "floating point `" + format_f64(token.float_value) + "`";
    case TokenKind::String:
        return "string " + quote_for_message(token.text);
    case TokenKind::BeginArray:
        return "sequence";
    case TokenKind::BeginObject:
        return "map";
    case TokenKind::Invalid:
        break;
    }
    return "nothing";
}

// Two names are joined with "or" and no "one of". Three or more are comma-separated after "one
// of", e.g. {x, y, z} gives "one of `x`, `y`, `z`".
std::string list_names(std::string_view const* names, std::size_t count)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "`" + std::string(name).
    auto quoted = [](std::string_view name) {
        std::string text = "`";
        text += name;
        text += '`';
        return text;
    };
    if (count == 0)
        return "nothing";
    if (count == 1)
        return quoted(names[0]);
    if (count == 2)
        return quoted(names[0]) + " or " + quoted(names[1]);
    std::string list = "one of ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            list += ", ";
        list += quoted(names[i]);
    }
    return list;
}

namespace message {

    // For example, an Unsigned token 5 with expected "a string" gives "invalid type: integer `5`,
    // expected a string".
    std::string invalid_type(Token const& found, std::string_view expected)
    {
        return "invalid type: " + describe_found(found) + ", expected " + std::string(expected);
    }

    std::string invalid_value(Token const& found, std::string_view expected)
    {
        return "invalid value: " + describe_found(found) + ", expected " + std::string(expected);
    }

    std::string missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }

    std::string unknown_field(std::string_view key, std::string_view expected_list)
    {
        return "unknown field `" + std::string(key) + "`, expected " + std::string(expected_list);
    }

    std::string duplicate_field(std::string_view key) { return "duplicate field `" + std::string(key) + "`"; }

    std::string unknown_variant(std::string_view text, std::string_view expected_list)
    {
        return "unknown variant `" + std::string(text) + "`, expected " + std::string(expected_list);
    }

    // For example, length 3 with expected "2 elements" gives "invalid length 3, expected 2
    // elements".
    std::string invalid_length(std::size_t length, std::string_view expected)
    {
        return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
    }

}

}
