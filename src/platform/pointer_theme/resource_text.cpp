#include "platform/pointer_theme/resource_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kavrion::pointer_theme {

namespace {

    constexpr std::string_view blanks = " \t";
    constexpr char separator = ':';
    constexpr char continuation = '\\';

    // The lines of the text, each with the lines that continue it, without the final line break.
    std::vector<std::string_view> logical_lines(std::string_view text)
    {
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            auto const end = text.find('\n', at);
            if (end == std::string_view::npos) {
                lines.push_back(text.substr(start));
                return lines;
            }
            if (end > at && text[end - 1] == continuation) {
                at = end + 1;
                continue;
            }
            lines.push_back(text.substr(start, end - start));
            start = at = end + 1;
        }
        if (start < text.size())
            lines.push_back(text.substr(start));
        return lines;
    }

    std::string_view trimmed(std::string_view text)
    {
        auto const first = text.find_first_not_of(blanks);
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(blanks) - first + 1);
    }

    bool names(std::string_view line, std::string_view name)
    {
        auto const colon = line.find(separator);
        return colon != std::string_view::npos && trimmed(line.substr(0, colon)) == name;
    }

    std::string value_of(std::string_view line)
    {
        auto rest = line.substr(line.find(separator) + 1);
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(blanks)));
        std::string value;
        for (std::size_t at = 0; at < rest.size(); ++at) {
            if (rest[at] == continuation && at + 1 < rest.size() && rest[at + 1] == '\n')
                ++at;
            else
                value.push_back(rest[at]);
        }
        return value;
    }

}

std::optional<std::string> resource_value(std::string_view text, std::string_view name)
{
    std::optional<std::string> found;
    for (auto const line : logical_lines(text)) {
        if (names(line, name))
            found = value_of(line);
    }
    return found;
}

bool is_plain_resource_value(std::string_view value)
{
    return value.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos
        && (value.empty() || (blanks.find(value.front()) == std::string_view::npos && value.back() != continuation));
}

std::string merge_resource(std::string_view text, std::string_view name, std::optional<std::string_view> value)
{
    if (value && !is_plain_resource_value(*value))
        return std::string(text);
    std::string const set = value ? std::string(name) + ":\t" + std::string(*value) : std::string();
    auto const old = logical_lines(text);
    // The new line goes where the first old one was, else first of all: never after a last line
    // that a backslash would join it to.
    bool const named = std::ranges::any_of(old, [&](std::string_view line) { return names(line, name); });
    std::vector<std::string_view> lines;
    if (value && !named)
        lines.push_back(set);
    bool placed = false;
    for (auto const line : old) {
        if (!names(line, name))
            lines.push_back(line);
        else if (value && !std::exchange(placed, true))
            lines.push_back(set);
    }
    std::string merged;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (at > 0)
            merged.push_back('\n');
        merged.append(lines[at]);
    }
    if (!merged.empty() && (text.empty() || text.ends_with('\n')))
        merged.push_back('\n');
    return merged;
}

}
