#pragma once

// Whether two values of a described type are the same, member by member: floating-point numbers
// bit for bit (so 0.0 and -0.0 differ), JSON values by value and by written form (so 1 and 1.0
// differ). Used to check that writing and reading again changes nothing.

#include "records/record_io.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace kavrion::fuzz {

template<typename T>
bool same_value(T const& a, T const& b)
{
    using namespace records;
    auto same = [](auto const& x, auto const& y) { return same_value(x, y); };
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return a == b && write_record_compact(a) == write_record_compact(b);
    } else if constexpr (is_optional_v<T>) {
        return a.has_value() == b.has_value() && (!a || same_value(*a, *b));
    } else if constexpr (is_vector_v<T> || is_fixed_array_v<T>) {
        return std::ranges::equal(a, b, same);
    } else if constexpr (is_map_v<T>) {
        return std::ranges::equal(
            a, b, [&](auto const& x, auto const& y) { return x.first == y.first && same(x.second, y.second); });
    } else if constexpr (DescribedRecord<T>) {
        return std::apply(
            [&](auto const&... f) { return (same(a.*(f.member), b.*(f.member)) && ...); }, RecordForm<T>::fields);
    } else {
        return a == b; // booleans, integers, strings, enumerations
    }
}

}
