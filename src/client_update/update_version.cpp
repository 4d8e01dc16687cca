/*
 * Decides whether an offered version should replace the current one: semantic-version order comes
 * first, and when that ties, the build metadata decides. The build metadata is split on dots and
 * compared identifier by identifier, with numbers below text and the longer list winning a tie.
 */
#include "client_update/update_version.h"

#include <algorithm>
#include <compare>
#include <string_view>

namespace kavrion::client_update {

namespace {

    bool all_digits(std::string_view text)
    {
        return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    }

    std::strong_ordering compare_numbers(std::string_view a, std::string_view b)
    {
        // Leading zeros are stripped first, so "007" and "7" compare by value; an all-zero text
        // becomes empty, because npos is clamped to the size.
        auto const a_digits = a.substr(std::min(a.find_first_not_of('0'), a.size()));
        auto const b_digits = b.substr(std::min(b.find_first_not_of('0'), b.size()));
        if (auto const order = a_digits.size() <=> b_digits.size(); order != 0)
            return order;
        if (auto const order = a_digits <=> b_digits; order != 0)
            return order;
        // Equal values then rank by their raw length, so "007" ranks above "7" and the order stays
        // strict.
        return a.size() <=> b.size(); // more leading zeros rank higher
    }

    std::strong_ordering compare_identifier(std::string_view a, std::string_view b)
    {
        bool const a_numeric = all_digits(a);
        bool const b_numeric = all_digits(b);
        if (a_numeric && b_numeric)
            return compare_numbers(a, b);
        // A numeric identifier ranks below any text identifier, so "12" ranks below "a".
        if (a_numeric != b_numeric)
            return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
        return a <=> b;
    }

    // Dot-separated identifiers in turn; when one text runs out first, the longer ranks higher.
    std::strong_ordering compare_build(std::string_view a, std::string_view b)
    {
        // An empty build ranks below any non-empty one, and two empty builds tie.
        if (a.empty() || b.empty())
            return !a.empty() <=> !b.empty();
        for (;;) {
            auto const a_end = a.find('.');
            auto const b_end = b.find('.');
            if (auto const order = compare_identifier(a.substr(0, a_end), b.substr(0, b_end)); order != 0)
                return order;
            bool const a_more = a_end != std::string_view::npos;
            bool const b_more = b_end != std::string_view::npos;
            if (!a_more || !b_more)
                return a_more <=> b_more;
            a.remove_prefix(a_end + 1);
            b.remove_prefix(b_end + 1);
        }
    }

}

bool compare_update_version(config::SemanticVersion const& current, config::SemanticVersion const& offered)
{
    if (auto const order = offered <=> current; order != 0)
        return order > 0;
    // Equal builds give false, so the exact same build is never offered again.
    return compare_build(offered.build, current.build) > 0;
}

}
