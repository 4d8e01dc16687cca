/*
 * Turns the text of a cpuinfo file and an os-release file into single strings. Both parsers split
 * the text into lines with for_each_line and trim blanks around keys and values.
 * cpuinfo_processor_name keeps the first non-blank value of each candidate key and then prefers
 * the keys in table order. os_release_value lets each matching assignment overwrite the previous
 * one and removes shell quotes through unquoted.
 */
#include "platform/registry/machine_values.h"

#include <array>
#include <vector>

namespace kavrion::registry {

namespace {

    // The order is the preference: a "model name" anywhere in the text wins over a "Hardware" line
    // that comes earlier.
    constexpr std::array<std::string_view, 3> processor_name_keys { "model name", "Hardware", "Model" };
    // '\r' is included so that lines ending in CRLF trim the same way as lines ending in LF.
    constexpr std::string_view blanks = " \t\r";

    std::string_view trimmed(std::string_view text)
    {
        auto const first = text.find_first_not_of(blanks);
        if (first == std::string_view::npos)
            return {};
        // For " a b\t": first is 1 and the last non-blank is 3, so the length is 3 and the result
        // is "a b".
        return text.substr(first, text.find_last_not_of(blanks) - first + 1);
    }

    template<typename Visit>
    void for_each_line(std::string_view text, Visit const& visit)
    {
        for (;;) {
            auto const end = text.find('\n');
            // A last line with no '\n' is still visited. A text that ends in '\n' yields a final
            // empty line, which both callers skip because it has no ':' or '='.
            visit(text.substr(0, end));
            if (end == std::string_view::npos)
                return;
            text.remove_prefix(end + 1);
        }
    }

    // A double-quoted value keeps what a backslash escapes; a single-quoted one is taken as is.
    std::optional<std::string> unquoted(std::string_view value)
    {
        if (value.empty() || (value.front() != '"' && value.front() != '\''))
            return std::string(value);
        char const quote = value.front();
        std::string text;
        // Scanning starts after the opening quote. The first unescaped matching quote ends the
        // value, and anything after it is dropped. For "a\"b" the result is a"b.
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (value[i] == quote)
                return text;
            // A backslash that is the last character before the end is kept as it is.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size())
                ++i;
            text += value[i];
        }
        // A value whose closing quote never comes is refused.
        return std::nullopt;
    }

}

std::optional<std::string> cpuinfo_processor_name(std::string_view cpuinfo)
{
    std::array<std::optional<std::string_view>, processor_name_keys.size()> found;
    for_each_line(cpuinfo, [&](std::string_view line) {
        auto const colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        auto const key = trimmed(line.substr(0, colon));
        auto const value = trimmed(line.substr(colon + 1));
        for (std::size_t i = 0; i < processor_name_keys.size(); ++i) {
            // Blank values leave a slot empty, so a later non-blank line with the same key can
            // still fill it.
            if (key == processor_name_keys[i] && !found[i] && !value.empty())
                found[i] = value;
        }
    });
    for (auto const& name : found) {
        if (name)
            return std::string(*name);
    }
    return std::nullopt;
}

std::optional<std::string> os_release_value(std::string_view os_release, std::string_view key)
{
    std::optional<std::string> value;
    for_each_line(os_release, [&](std::string_view line) {
        line = trimmed(line);
        auto const equals = line.find('=');
        // The key must match exactly and is case-sensitive. Blanks around '=' are not trimmed, so
        // "KEY = v" is not an assignment of KEY.
        if (equals == std::string_view::npos || line.substr(0, equals) != key)
            return;
        // An unterminated quote sets value to nullopt, replacing any earlier assignment.
        value = unquoted(line.substr(equals + 1));
    });
    // Both KEY= and KEY="" count as missing.
    if (value && value->empty())
        return std::nullopt;
    return value;
}

}
