/*
 * Splits form-encoded text into ordered name and value pairs: each piece between "&" is cut at its
 * first "=", and both halves go through one decoder that reads "+" as a space, percent-decodes,
 * then replaces ill-formed UTF-8.
 */
#include "common/form_urlencoded.h"

#include "common/url_encoding.h"

#include <algorithm>

namespace kavrion {

namespace {

    std::string decode_form_text(std::string_view text)
    {
        std::string spaced(text);
        // "+" becomes a space before escapes are decoded, so "%2B" still yields a literal "+":
        // "a%2Bb+c" gives "a+b c".
        std::replace(spaced.begin(), spaced.end(), '+', ' ');
        return url_detail::utf8_with_replacement(percent_decode(spaced));
    }

}

std::vector<FormPair> parse_form_urlencoded(std::string_view text)
{
    std::vector<FormPair> pairs;
    while (!text.empty()) {
        auto const amp = text.find('&');
        auto const piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (piece.empty())
            continue;
        auto const equals = piece.find('=');
        // A piece without "=" has an empty value: "flag" gives {"flag", ""}.
        auto const value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        pairs.push_back({ decode_form_text(piece.substr(0, equals)), decode_form_text(value) });
    }
    return pairs;
}

}
