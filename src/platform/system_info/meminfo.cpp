/*
 * Finds one key's line in the text of /proc/meminfo and gives its kilobyte value in bytes.
 * meminfo_bytes walks the text line by line and compares the part before the first colon with the
 * key. It hands the rest to kilobytes_in_bytes, which trims blanks, requires the "kB" unit and a
 * whole decimal number, and multiplies by 1024.
 */
#include "platform/system_info/meminfo.h"

#include <charconv>

namespace kavrion::system_info {

namespace {

    constexpr std::string_view kilobytes = "kB";
    constexpr std::uint64_t kilobyte = 1024;

    std::string_view trimmed(std::string_view text)
    {
        auto const first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return {};
        auto const last = text.find_last_not_of(" \t");
        return text.substr(first, last - first + 1);
    }

    std::optional<std::uint64_t> kilobytes_in_bytes(std::string_view value)
    {
        value = trimmed(value);
        if (!value.ends_with(kilobytes))
            return std::nullopt;
        auto const digits = trimmed(value.substr(0, value.size() - kilobytes.size()));
        std::uint64_t amount = 0;
        auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        // Guards the multiply: an amount above UINT64_MAX / 1024 would wrap, so it reads as none.
        // For "  2048 kB" the digits are 2048, giving 2097152 bytes.
        if (amount > UINT64_MAX / kilobyte)
            return std::nullopt;
        return amount * kilobyte;
    }

}

std::optional<std::uint64_t> meminfo_bytes(std::string_view meminfo, std::string_view key)
{
    while (!meminfo.empty()) {
        auto const end = meminfo.find('\n');
        auto const line = meminfo.substr(0, end);
        meminfo = end == std::string_view::npos ? std::string_view() : meminfo.substr(end + 1);
        auto const colon = line.find(':');
        // The first line whose key matches exactly decides the result, even when its value does
        // not parse; later lines are not searched.
        if (colon != std::string_view::npos && line.substr(0, colon) == key)
            return kilobytes_in_bytes(line.substr(colon + 1));
    }
    return std::nullopt;
}

}
