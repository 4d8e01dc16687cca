/*
 * Parses two /proc texts into unsigned 32-bit numbers through one strict decimal reader: the
 * session file is a bare number, and the status file is scanned line by line for the real user.
 */
#include "platform/processes/proc_files.h"

#include <charconv>

namespace kavrion::processes {

namespace {

    constexpr std::string_view user_line = "Uid:";

    std::optional<std::uint32_t> decimal(std::string_view digits)
    {
        std::uint32_t value = 0;
        auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Only digits that fill the whole view are accepted: "12a" stops early and fails, an empty
        // view fails, a sign fails, and a value past the 32-bit range reports out of range.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
            return std::nullopt;
        return value;
    }

}

std::optional<std::uint32_t> parse_session_id(std::string_view text)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    // Example: "0\n" trims to "0" and gives 0, while "007" is refused before it is parsed.
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt; // the kernel writes no leading zero
    return decimal(text);
}

std::optional<std::uint32_t> parse_real_user(std::string_view status)
{
    while (!status.empty()) {
        auto const end = status.find('\n');
        std::string_view line = status.substr(0, end);
        status = end == std::string_view::npos ? std::string_view {} : status.substr(end + 1);
        // The first "Uid:" line decides the result: an empty or malformed field there gives none,
        // and later lines are not read.
        if (!line.starts_with(user_line))
            continue;
        line.remove_prefix(user_line.size());
        auto const start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            return std::nullopt;
        line.remove_prefix(start);
        // Example: "Uid:\t1000\t1001\t1000\t1000" gives 1000, because the field ends at the next
        // space or tab, or at the line's end.
        return decimal(line.substr(0, line.find_first_of(" \t")));
    }
    return std::nullopt;
}

}
