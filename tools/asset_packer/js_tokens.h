#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrion::packer {

enum class JsTokenKind {
    Identifier,
    String, // a quoted string, or a template without substitutions; `text` holds its value
    Punctuator, // one character
    Other, // numbers, regular expressions, templates with substitutions
};

struct JsToken {
    JsTokenKind kind;
    std::string text;
};

// The tokens of a script, comments dropped: enough to find import specifiers and string literals.
// Regular expressions are told from division the usual way, by the token before the slash.
std::vector<JsToken> js_tokens(std::string_view source);

}
