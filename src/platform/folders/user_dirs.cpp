/*
 * Finds one XDG_<name>_DIR entry in a user-dirs.dirs text, line by line. A line is blanks, the
 * key, blanks, "=", blanks and a double-quoted value. quoted_value strips quotes and escapes, and
 * resolve accepts only an absolute path or one starting with "$HOME". Every valid line overwrites
 * the one found before, so the last valid line wins.
 */
#include "platform/folders/user_dirs.h"

#include <string>

namespace kavrion::folders {

namespace {

    constexpr std::string_view home_word = "$HOME";

    std::string_view skip_blanks(std::string_view text)
    {
        auto const start = text.find_first_not_of(" \t");
        return start == std::string_view::npos ? std::string_view() : text.substr(start);
    }

    bool take(std::string_view& text, std::string_view expected)
    {
        if (!text.starts_with(expected))
            return false;
        text.remove_prefix(expected.size());
        return true;
    }

    // The quoted value at the start of text, without its quotes and escapes; nothing when the
    // closing quote is missing.
    std::optional<std::string> quoted_value(std::string_view text)
    {
        if (!take(text, "\""))
            return std::nullopt;
        std::string value;
        // "\"$HOME/My\\\"Docs\"" gives $HOME/My"Docs. A backslash as the last character is kept as
        // it is; the loop then ends without a closing quote.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"')
                return value;
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            value += text[i];
        }
        return std::nullopt;
    }

    std::optional<std::filesystem::path> resolve(
        std::string_view value, std::optional<std::filesystem::path> const& home)
    {
        if (value.starts_with('/'))
            return std::filesystem::path(value);
        // Rejects "$HOMEX", which is not "$HOME" followed by nothing or "/".
        if (!take(value, home_word) || !home || !(value.empty() || value.starts_with('/')))
            return std::nullopt;
        // relative_path drops the leading slashes, so "$HOME/" gives the home itself and
        // "$HOME//a" gives home/a.
        auto const below = std::filesystem::path(value).relative_path();
        return below.empty() ? *home : *home / below;
    }

    std::optional<std::filesystem::path> line_entry(
        std::string_view line, std::string_view key, std::optional<std::filesystem::path> const& home)
    {
        line = skip_blanks(line);
        if (!take(line, key))
            return std::nullopt;
        line = skip_blanks(line);
        if (!take(line, "="))
            return std::nullopt;
        auto const value = quoted_value(skip_blanks(line));
        // A NUL cannot be part of a file-system path.
        if (!value || value->find('\0') != std::string::npos)
            return std::nullopt;
        return resolve(*value, home);
    }

}

std::optional<std::filesystem::path> user_dir_entry(
    std::string_view text, std::string_view name, std::optional<std::filesystem::path> const& home)
{
    std::string const key = "XDG_" + std::string(name) + "_DIR";
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        // On the last line without a newline, end is npos, and substr takes the rest.
        auto const end = text.find('\n');
        if (auto entry = line_entry(text.substr(0, end), key, home))
            found = std::move(entry);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return found;
}

}
