/*
 * Builds the comparison form of registry names. fold_name decodes UTF-8 and maps each code point
 * through ICU's simple case folding. fold_key_path applies fold_name to each backslash-separated
 * segment.
 */
#include "platform/registry/registry_names.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace kavrion::registry {

namespace {

    constexpr char key_separator = '\\';

    void append_code_point(std::string& out, UChar32 c)
    {
        char bytes[U8_MAX_LENGTH];
        std::int32_t length = 0;
        // The unchecked append is enough here: every folded code point comes from a well-formed
        // decode, so it is a valid scalar value.
        U8_APPEND_UNSAFE(bytes, length, c);
        out.append(bytes, static_cast<std::size_t>(length));
    }

}

std::optional<std::string> fold_name(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(name.data());
    auto const length = static_cast<std::int32_t>(name.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c = 0;
        // U8_NEXT advances past the sequence and sets c negative when the sequence is ill-formed.
        U8_NEXT(bytes, at, length, c);
        if (c < 0)
            return std::nullopt;
        // Simple folding maps one code point to one code point, so "ß" stays a single code point
        // and does not equal "ss".
        append_code_point(folded, u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    return folded;
}

std::optional<std::vector<std::string>> fold_key_path(std::string_view path)
{
    std::vector<std::string> names;
    for (;;) {
        auto const end = path.find(key_separator);
        auto folded = fold_name(path.substr(0, end));
        // An empty segment, as in "A\\\\B" or a trailing backslash, makes the whole path invalid.
        if (!folded || folded->empty())
            return std::nullopt;
        names.push_back(std::move(*folded));
        if (end == std::string_view::npos)
            return names;
        path.remove_prefix(end + 1);
    }
}

}
