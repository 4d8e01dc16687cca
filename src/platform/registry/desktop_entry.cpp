/*
 * Builds desktop-entry text in two layers. Each argument is quoted where needed and its percent
 * signs doubled. The joined line, like the Name value, then gets the string-value escapes.
 */
#include "platform/registry/desktop_entry.h"

namespace kavrion::registry {

namespace {

    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    constexpr std::string_view escaped_inside_quotes = "\"`$\\";

    bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

    // Line breaks and tabs have escapes; no other control character can be written.
    std::optional<std::string> escape_string(std::string_view value)
    {
        std::string out;
        out.reserve(value.size());
        for (char c : value) {
            switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (is_control(c))
                    return std::nullopt;
                out.push_back(c);
            }
        }
        return out;
    }

    std::string quote_argument(std::string_view argument)
    {
        // An empty argument is quoted so that it stays an argument in the Exec line.
        bool const needs_quotes = argument.empty() || argument.find_first_of(reserved) != std::string_view::npos;
        std::string out;
        if (needs_quotes)
            out.push_back('"');
        for (char c : argument) {
            // Percent is doubled whether or not the argument is quoted, so 50% becomes 50%%.
            if (c == '%')
                out.push_back('%');
            else if (needs_quotes && escaped_inside_quotes.find(c) != std::string_view::npos)
                out.push_back('\\');
            // Example: a$b holds a reserved character, so it becomes "a\$b" here, and
            // escape_string later doubles that backslash.
            out.push_back(c);
        }
        if (needs_quotes)
            out.push_back('"');
        return out;
    }

}

std::optional<std::string> desktop_entry_exec(std::vector<std::string> const& arguments)
{
    std::string line;
    for (auto const& argument : arguments) {
        if (!line.empty())
            line.push_back(' ');
        line += quote_argument(argument);
    }
    // Escaping runs after quoting, so every backslash that quoting added is doubled. A tab inside
    // an argument forces quotes and then becomes \t.
    return escape_string(line);
}

std::optional<std::string> autostart_desktop_entry(std::string_view name, std::vector<std::string> const& arguments)
{
    auto const exec = desktop_entry_exec(arguments);
    auto const title = escape_string(name);
    // An empty argument list still escapes to an empty string, so it has to be refused separately.
    if (!exec || !title || arguments.empty())
        return std::nullopt;
    // Because line breaks are escaped, neither the name nor the command can start a new key line.
    return "[Desktop Entry]\nType=Application\nName=" + *title + "\nExec=" + *exec + "\nTerminal=false\n";
}

}
