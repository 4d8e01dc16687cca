/*
 * Splits resource text into logical lines, each holding the lines its backslashes continue plus
 * its own line break, and answers lookups and edits on them. Lookups and merging share names(),
 * which compares the trimmed text before the first colon, so the last matching line is the one
 * read and replaced. Merging keeps every other line's bytes and breaks, so writing back a line
 * read earlier restores the text.
 */
#include "platform/pointer_theme/resource_text.h"

#include <algorithm>
#include <vector>

namespace kavrion::pointer_theme {

namespace {

    constexpr std::string_view blanks = " \t";
    constexpr char separator = ':';
    constexpr char continuation = '\\';

    // One line with the lines that continue it, and the line break that ends it (none for a last
    // line without one).
    struct LogicalLine {
        std::string_view content;
        std::string_view end;
    };

    std::vector<LogicalLine> logical_lines(std::string_view text)
    {
        std::vector<LogicalLine> lines;
        std::size_t start = 0;
        // A break right after a backslash continues the line and is passed over; the at > start
        // test keeps an empty line's break from being read against the byte before it. The text
        // "a: x\", break, "b", break, "c" gives "a: x\<break>b" ending in a break, then "c" with
        // no end.
        for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
            if (at > start && text[at - 1] == continuation)
                continue;
            lines.push_back({ text.substr(start, at - start), text.substr(at, 1) });
            start = at + 1;
        }
        if (start < text.size())
            lines.push_back({ text.substr(start), {} });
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
            // Each backslash before a break goes with that break, joining the continued lines:
            // "foo\<break>bar" gives "foobar", while a backslash anywhere else is kept.
            if (rest[at] == continuation && at + 1 < rest.size() && rest[at + 1] == '\n')
                ++at;
            else
                value.push_back(rest[at]);
        }
        return value;
    }

    // One logical line of its own, which stays one wherever it is put.
    bool is_whole_line(std::string_view line, std::string_view name)
    {
        auto const lines = logical_lines(line);
        // The line must stay one logical line wherever it lands: a break inside would split it,
        // and a final backslash would join it to the line after it.
        return lines.size() == 1 && lines.front().end.empty() && names(line, name)
            && line.find('\0') == std::string_view::npos && !line.ends_with(continuation) && !line.ends_with('\n');
    }

}

std::optional<std::string> resource_line(std::string_view text, std::string_view name)
{
    std::optional<std::string> found;
    for (auto const& line : logical_lines(text)) {
        if (names(line.content, name))
            found = std::string(line.content);
    }
    return found;
}

std::optional<std::string> resource_value(std::string_view text, std::string_view name)
{
    auto const line = resource_line(text, name);
    return line ? std::optional(value_of(*line)) : std::nullopt;
}

bool is_plain_resource_value(std::string_view value)
{
    // The two-character view makes the zero byte count; a leading blank would be stripped by
    // value_of, and a trailing backslash would swallow the next line.
    return value.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos
        && (value.empty() || (blanks.find(value.front()) == std::string_view::npos && value.back() != continuation));
}

std::optional<std::string> written_resource_line(std::string_view name, std::string_view value)
{
    if (!is_plain_resource_value(value))
        return std::nullopt;
    return std::string(name) + separator + '\t' + std::string(value);
}

std::string merge_resource_line(std::string_view text, std::string_view name, std::optional<std::string_view> line)
{
    if (line && !is_whole_line(*line, name))
        return std::string(text);
    auto const old = logical_lines(text);
    // The last line naming it is the one that counts.
    std::optional<std::size_t> last;
    for (std::size_t at = 0; at < old.size(); ++at) {
        if (names(old[at].content, name))
            last = at;
    }
    std::string merged;
    // First of all when no line names it: never after a last line that a backslash would join it to.
    if (line && !last)
        merged.append(*line).push_back('\n');
    // Without a line, every line naming it is dropped; with one, earlier ones stay and only the
    // last is replaced, so "A: 1", "Xcursor.theme: x", "Xcursor.theme: y" with L gives "A: 1",
    // "Xcursor.theme: x", L.
    for (std::size_t at = 0; at < old.size(); ++at) {
        auto const& [content, end] = old[at];
        if (!names(content, name))
            merged.append(content).append(end);
        else if (line)
            merged.append(at == last ? *line : content).append(end);
    }
    return merged;
}

}
