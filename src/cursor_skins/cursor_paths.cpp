/*
 * Puts pointer path texts into a comparable form and tests whether a registry value names a path
 * inside a folder. cursor_path_expand replaces %NAME% references with environment values.
 * cursor_path_normalize then trims Unicode white space and lower-cases with ICU's root locale.
 * cursor_path_in_folder compares the normal form of a value's text with the folder's normal form
 * followed by the separator.
 */
#include "cursor_skins/cursor_paths.h"

#include "common/url_encoding.h"

#include <cstdlib>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kavrion::cursor_skins {

namespace {

    constexpr char reference_sign = '%';

    // A name holding "=" or a zero byte names no variable: the C lookup would match a different one.
    std::optional<std::string_view> environment_value(std::string_view name)
    {
        if (name.find_first_of(std::string_view("=\0", 2)) != std::string_view::npos)
            return std::nullopt;
        char const* value = std::getenv(std::string(name).c_str());
        // A value that is not valid UTF-8 counts as missing, so its reference stays as written.
        if (!value || !url_detail::is_valid_utf8(value))
            return std::nullopt;
        return std::string_view(value);
    }

    std::string trimmed_lower_case(std::string_view text)
    {
        auto unicode
            = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
        std::int32_t start = 0;
        std::int32_t end = unicode.length();
        // Trimming steps by code point with moveIndex32, so a surrogate pair is never split.
        while (start < end && u_isUWhiteSpace(unicode.char32At(start)))
            start = unicode.moveIndex32(start, 1);
        while (end > start && u_isUWhiteSpace(unicode.char32At(unicode.moveIndex32(end, -1))))
            end = unicode.moveIndex32(end, -1);
        icu::UnicodeString trimmed(unicode, start, end - start);
        // The root locale gives language-neutral case mapping, with no locale-specific rules.
        trimmed.toLower(icu::Locale::getRoot());
        std::string out;
        trimmed.toUTF8String(out);
        return out;
    }

}

std::string cursor_path_expand(std::string_view text)
{
    std::string out;
    for (;;) {
        auto const open = text.find(reference_sign);
        out.append(text.substr(0, open));
        if (open == std::string_view::npos)
            return out;
        auto const close = text.find(reference_sign, open + 1);
        // A doubled or trailing sign is kept literally: "50%%x" pushes a sign, resumes at the
        // second sign, finds no close, and yields "50%%x".
        if (close == std::string_view::npos || close == open + 1) {
            // Not a reference: the sign stays, and scanning goes on right after it.
            out.push_back(reference_sign);
            text.remove_prefix(open + 1);
            continue;
        }
        auto const name = text.substr(open + 1, close - open - 1);
        if (auto const value = environment_value(name))
            out.append(*value);
        else
            out.append(text.substr(open, close - open + 1));
        text.remove_prefix(close + 1);
    }
}

std::string cursor_path_normalize(std::string_view text) { return trimmed_lower_case(cursor_path_expand(text)); }

std::optional<std::string_view> cursor_parent_folder(std::string_view folder)
{
    // The last separator is used, so "a/b/c" gives "a/b"; a folder with no separator has no
    // parent.
    auto const separator = folder.rfind(pointer_path_separator);
    if (separator == std::string_view::npos)
        return std::nullopt;
    return folder.substr(0, separator);
}

std::string const* cursor_value_text(records::cursor_skins::Value const& value)
{
    using records::cursor_skins::Value;
    if (auto const* sz = std::get_if<Value::Sz>(&value.content))
        return &sz->text;
    if (auto const* expand = std::get_if<Value::ExpandSz>(&value.content))
        return &expand->text;
    return nullptr;
}

bool cursor_path_in_folder(std::optional<std::string_view> folder, records::cursor_skins::Value const& value)
{
    auto const* text = cursor_value_text(value);
    if (!folder || !text)
        return false;
    // Appending the separator keeps folder "x/pack" from matching "x/pack2/arrow.cur".
    return cursor_path_normalize(*text).starts_with(cursor_path_normalize(*folder) + pointer_path_separator);
}

}
