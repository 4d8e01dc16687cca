/*
 * Scans a style sheet left to right for url() values and the quoted targets of @import. Comments
 * and quoted strings are skipped, so text inside them yields nothing. Each helper moves a shared
 * position past what it read, and the main loop steps one character when nothing matches.
 */
#include "css_scan.h"

#include <cctype>

namespace kavrion::packer {

namespace {

    // Only the text side is lowered, so word must be lower case. Callers keep at below the size,
    // so the subtraction does not wrap.
    bool starts_with_word(std::string_view text, std::size_t at, std::string_view word)
    {
        if (text.size() - at < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
                return false;
        }
        return true;
    }

    std::size_t skip_space(std::string_view text, std::size_t at)
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        return at;
    }

    // A quoted string starting at `at`; the position after it is returned through `at`.
    std::string quoted(std::string_view text, std::size_t& at)
    {
        // An unclosed string runs to the end of the text and leaves at at the end.
        char const quote = text[at++];
        std::size_t const end = text.find(quote, at);
        std::string value(text.substr(at, end - at));
        at = end == std::string_view::npos ? text.size() : end + 1;
        return value;
    }

    // Reads a url() argument, quoted or bare. A bare one ends at the first ) with trailing space
    // trimmed, so url( a.png ) gives a.png; without a ) it runs to the end.
    std::string url_value(std::string_view text, std::size_t& at)
    {
        at = skip_space(text, at);
        if (at < text.size() && (text[at] == '"' || text[at] == '\''))
            return quoted(text, at);
        std::size_t const end = text.find(')', at);
        std::string_view value = text.substr(at, end - at);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
        at = end == std::string_view::npos ? text.size() : end + 1;
        return std::string(value);
    }

}

References css_references(std::string_view css)
{
    References found;
    std::size_t at = 0;
    while (at < css.size()) {
        if (css.substr(at).starts_with("/*")) {
            std::size_t const end = css.find("*/", at + 2);
            at = end == std::string_view::npos ? css.size() : end + 2;
        } else if (starts_with_word(css, at, "url(")) {
            at += 4;
            found.push_back({ url_value(css, at) });
        } else if (starts_with_word(css, at, "@import")) {
            // When no quote follows, as in @import url(x.css), nothing is taken here; a later pass
            // finds url( on its own.
            at = skip_space(css, at + 7);
            if (at < css.size() && (css[at] == '"' || css[at] == '\''))
                found.push_back({ quoted(css, at) });
        } else if (css[at] == '"' || css[at] == '\'') {
            // Strings are skipped whole, so format('woff2') or a url( written inside quotes is not
            // read as a reference.
            quoted(css, at);
        } else {
            ++at;
        }
    }
    return found;
}

}
