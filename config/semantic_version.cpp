/*
 * Parses and orders semantic versions. The build suffix after the first '+' is cut off first, then
 * the pre-release after the first '-' of what remains, and what is left must be exactly three
 * numbers. Ordering compares major, minor and patch as numbers, then pre-releases part by part,
 * and never looks at the build.
 */
#include "config/semantic_version.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

namespace kavrion::config {

namespace {

    // Empty parts are kept, e.g. "1..2" gives "1", "", "2", and "" gives one empty part; the
    // callers then reject them, since every identifier must be non-empty.
    std::vector<std::string_view> split_dots(std::string_view text)
    {
        std::vector<std::string_view> parts;
        for (;;) {
            std::size_t const dot = text.find('.');
            parts.push_back(text.substr(0, dot));
            if (dot == std::string_view::npos)
                return parts;
            text.remove_prefix(dot + 1);
        }
    }

    bool is_numeric(std::string_view identifier)
    {
        return !identifier.empty()
            && std::all_of(identifier.begin(), identifier.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    bool is_identifier(std::string_view identifier)
    {
        return !identifier.empty() && std::all_of(identifier.begin(), identifier.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        });
    }

    // A number without leading zeros that fits 64 bits.
    std::optional<std::uint64_t> version_number(std::string_view text)
    {
        // "0" passes and "01" is refused; from_chars reports an error for anything above 2^64−1.
        if (!is_numeric(text) || (text.size() > 1 && text.front() == '0'))
            return std::nullopt;
        std::uint64_t value = 0;
        auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    // Build identifiers are passed false here, so they may keep leading zeros; numeric pre-release
    // parts may not.
    bool valid_identifiers(std::string_view text, bool numbers_without_leading_zeros)
    {
        auto const parts = split_dots(text);
        return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
            if (numbers_without_leading_zeros && is_numeric(part))
                return part.size() == 1 || part.front() != '0';
            return is_identifier(part);
        });
    }

    // Numeric identifiers compare as numbers and below alphanumeric ones, which compare as ASCII.
    std::strong_ordering compare_identifier(std::string_view left, std::string_view right)
    {
        bool const left_numeric = is_numeric(left);
        bool const right_numeric = is_numeric(right);
        if (left_numeric && right_numeric) {
            // Valid only because numeric parts have no leading zeros: a shorter number is smaller,
            // e.g. "9" < "10", and equal lengths compare digit by digit.
            if (left.size() != right.size())
                return left.size() <=> right.size();
            return left.compare(right) <=> 0;
        }
        if (left_numeric != right_numeric)
            return left_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
        return left.compare(right) <=> 0;
    }

    std::strong_ordering compare_pre_release(std::string_view left, std::string_view right)
    {
        // A release ranks above its pre-releases.
        if (left.empty() != right.empty())
            return left.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
        if (left.empty())
            return std::strong_ordering::equal;
        auto const left_parts = split_dots(left);
        auto const right_parts = split_dots(right);
        std::size_t const common = std::min(left_parts.size(), right_parts.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (auto const order = compare_identifier(left_parts[i], right_parts[i]); order != 0)
                return order;
        }
        // With an equal common prefix the longer list ranks higher, e.g. alpha < alpha.1.
        return left_parts.size() <=> right_parts.size();
    }

}

// The build is ignored, so 1.0.0+a and 1.0.0+b compare equal.
std::strong_ordering SemanticVersion::operator<=>(SemanticVersion const& other) const
{
    if (auto const order = std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch);
        order != 0)
        return order;
    return compare_pre_release(pre_release, other.pre_release);
}

std::optional<SemanticVersion> parse_semantic_version(std::string_view text)
{
    SemanticVersion version;
    // The '+' is split off before the '-', because a build may contain dashes: "1.0.0-rc.1+b-5"
    // yields the build "b-5" and the pre-release "rc.1".
    if (std::size_t const plus = text.find('+'); plus != std::string_view::npos) {
        version.build = text.substr(plus + 1);
        text = text.substr(0, plus);
        if (!valid_identifiers(version.build, false))
            return std::nullopt;
    }
    // The first dash starts the pre-release, so "1.0.0-x-y" gives "x-y", which is valid because
    // identifiers may contain '-'.
    if (std::size_t const dash = text.find('-'); dash != std::string_view::npos) {
        version.pre_release = text.substr(dash + 1);
        text = text.substr(0, dash);
        if (!valid_identifiers(version.pre_release, true))
            return std::nullopt;
    }
    auto const numbers = split_dots(text);
    if (numbers.size() != 3)
        return std::nullopt;
    auto const major = version_number(numbers[0]);
    auto const minor = version_number(numbers[1]);
    auto const patch = version_number(numbers[2]);
    if (!major || !minor || !patch)
        return std::nullopt;
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    return version;
}

}
