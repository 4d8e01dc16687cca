#include "client_update/update_version.h"

#include <algorithm>
#include <compare>
#include <ranges>
#include <string_view>

namespace kavrion::client_update {

namespace {

    bool all_digits(std::string_view text)
    {
        return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    }

    std::strong_ordering compare_numbers(std::string_view a, std::string_view b)
    {
        auto const a_digits = a.substr(std::min(a.find_first_not_of('0'), a.size()));
        auto const b_digits = b.substr(std::min(b.find_first_not_of('0'), b.size()));
        if (auto const order = a_digits.size() <=> b_digits.size(); order != 0)
            return order;
        if (auto const order = a_digits <=> b_digits; order != 0)
            return order;
        return a.size() <=> b.size(); // more leading zeros rank higher
    }

    std::strong_ordering compare_identifier(std::string_view a, std::string_view b)
    {
        bool const a_numeric = all_digits(a);
        bool const b_numeric = all_digits(b);
        if (a_numeric && b_numeric)
            return compare_numbers(a, b);
        if (a_numeric != b_numeric)
            return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
        return a <=> b;
    }

    template<typename Part>
    std::string_view text_of(Part const& part)
    {
        return { part.begin(), part.end() };
    }

    std::strong_ordering compare_build(std::string_view a, std::string_view b)
    {
        if (a.empty() || b.empty())
            return !a.empty() <=> !b.empty();
        auto a_parts = a | std::views::split('.');
        auto b_parts = b | std::views::split('.');
        auto a_at = a_parts.begin();
        auto b_at = b_parts.begin();
        for (; a_at != a_parts.end() && b_at != b_parts.end(); ++a_at, ++b_at) {
            auto const order = compare_identifier(text_of(*a_at), text_of(*b_at));
            if (order != 0)
                return order;
        }
        return (a_at != a_parts.end()) <=> (b_at != b_parts.end());
    }

}

bool compare_update_version(config::SemanticVersion const& current, config::SemanticVersion const& offered)
{
    if (auto const order = offered <=> current; order != 0)
        return order > 0;
    return compare_build(offered.build, current.build) > 0;
}

}
