/*
 * Splits a Windows command line in two phases. take_program reads the program name with its own
 * simple quoting. take_argument then reads each following argument with backslash and quote rules.
 * Both helpers take the line by reference and remove what they consume, so
 * split_windows_command_line only skips the blanks between them.
 */
#include "platform/registry/windows_command_line.h"

namespace kavrion::registry {

namespace {

    bool is_blank(char c) { return c == ' ' || c == '\t'; }

    // The program name takes no escapes: a quoted one ends at the next quote.
    std::string take_program(std::string_view& line)
    {
        std::size_t end = 0;
        std::string program;
        // `"a b" c` gives the program a b. A quote that is never closed takes the rest of the
        // line.
        if (!line.empty() && line.front() == '"') {
            end = line.find('"', 1);
            program = line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
            // The line resumes right after the closing quote, so `"a"b` gives the program a and
            // the argument b.
            end = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            // An unquoted program name runs to the first blank, and any quotes inside it are kept.
            while (end < line.size() && !is_blank(line[end]))
                ++end;
            program = line.substr(0, end);
        }
        line.remove_prefix(end);
        return program;
    }

    std::string take_argument(std::string_view& line)
    {
        std::string argument;
        bool quoted = false;
        std::size_t at = 0;
        while (at < line.size()) {
            // The backslashes in a run are counted because their meaning depends on whether a
            // quote follows them.
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                // Three backslashes and a quote give one backslash and a literal quote. Two
                // backslashes and a quote give one backslash and toggle the quoting.
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument.push_back('"');
                } else if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                    argument.push_back('"');
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
                continue;
            }
            // Backslashes that are not followed by a quote are kept as they are.
            argument.append(backslashes, '\\');
            // The blank that ends an argument is left in the line for the caller to skip.
            if (at == line.size() || (!quoted && is_blank(line[at])))
                break;
            argument.push_back(line[at++]);
        }
        line.remove_prefix(at);
        return argument;
    }

}

std::vector<std::string> split_windows_command_line(std::string_view line)
{
    std::vector<std::string> arguments;
    // An empty line yields no arguments at all, while a line of only blanks yields one empty
    // program name.
    if (line.empty())
        return arguments;
    arguments.push_back(take_program(line));
    for (;;) {
        while (!line.empty() && is_blank(line.front()))
            line.remove_prefix(1);
        if (line.empty())
            return arguments;
        arguments.push_back(take_argument(line));
    }
}

}
