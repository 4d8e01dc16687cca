/*
 * Finds what a module script loads by tokenizing it and walking the tokens once. An import or from
 * keyword followed by a string, or import ( string ), gives a module specifier. Any other string
 * token that looks like an image path gives a url reference. Because the scan works on tokens,
 * comments, regular expressions and templates with substitutions never yield matches.
 */
#include "js_scan.h"

#include "js_tokens.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kavrion::packer {

namespace {

    // Only the text is lowered in the comparison, so every entry here must stay lower case.
    constexpr std::array<std::string_view, 9> image_extensions {
        ".png",
        ".jpg",
        ".jpeg",
        ".webp",
        ".gif",
        ".svg",
        ".ico",
        ".avif",
        ".bmp",
    };

    bool ends_with_ignoring_case(std::string_view text, std::string_view suffix)
    {
        return text.size() >= suffix.size()
            && std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    }

    bool is(JsToken const& token, JsTokenKind kind, std::string_view text)
    {
        return token.kind == kind && token.text == text;
    }

    // The specifier of `import "x"`, `import("x")` or `… from "x"` whose keyword stands at `at`.
    JsToken const* specifier_after(std::vector<JsToken> const& tokens, std::size_t at)
    {
        // An offset past the last token gives null instead of reading out of range.
        auto const next
            = [&](std::size_t offset) { return at + offset < tokens.size() ? &tokens[at + offset] : nullptr; };
        JsToken const& keyword = tokens[at];
        // Covers import "x", … from "x" and export … from "x". A variable named from followed by =
        // does not match.
        if (is(keyword, JsTokenKind::Identifier, "from") || is(keyword, JsTokenKind::Identifier, "import")) {
            if (auto const* string = next(1); string && string->kind == JsTokenKind::String)
                return string;
        }
        // A template without substitutions is a string token, so import(`./a.js`) matches.
        // import(x + '.js') fails the ) check and yields nothing.
        if (is(keyword, JsTokenKind::Identifier, "import") && next(1) && is(*next(1), JsTokenKind::Punctuator, "(")) {
            auto const* string = next(2);
            auto const* close = next(3);
            if (string && close && string->kind == JsTokenKind::String && is(*close, JsTokenKind::Punctuator, ")"))
                return string;
        }
        return nullptr;
    }

}

bool is_image_path(std::string_view text)
{
    // assets/a.WEBP passes; a.png fails for lack of a slash.
    return text.find('/') != std::string_view::npos
        && std::any_of(image_extensions.begin(), image_extensions.end(),
            [&](std::string_view extension) { return ends_with_ignoring_case(text, extension); });
}

References js_references(std::string_view script)
{
    auto const tokens = js_tokens(script);
    References found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (auto const* specifier = specifier_after(tokens, i))
            found.push_back({ specifier->text, ReferenceKind::Module });
        else if (tokens[i].kind == JsTokenKind::String && is_image_path(tokens[i].text))
            found.push_back({ tokens[i].text, ReferenceKind::Url });
    }
    return found;
}

}
