/*
 * Answers compile-time questions about a described record from its RecordForm: the text that names
 * it in messages, its keys and presences as arrays in field order, and its defaulted and
 * unknown-key policies, with fallbacks when the form does not state one. Small predicates also
 * tell integer, vector, fixed array and string-keyed map types apart, so generic readers and
 * writers can pick a branch per type with if constexpr.
 */
#pragma once

// What a described type tells the reader and the writers about itself: its names in messages,
// its keys, their presence and the record's policies.

#include "records/json_value.h"
#include "records/record_form.h"
#include "records/token.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace kavrion::records {

// Any type that is not one of the first five yields "i64", whether or not it is an int64_t.
template<typename T>
constexpr std::string_view integer_name()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "u8";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "u16";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "u32";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "u64";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "i32";
    else
        return "i64";
}

template<typename T>
concept RecordInteger
    = std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t> || std::
        is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>;

template<DescribedRecord R>
std::string record_expectation()
{
    // A form's description, when present, replaces the default "struct Name"; for example,
    // Value::Other's form gives "struct variant Value::Other".
    if constexpr (requires { RecordForm<R>::description; })
        return std::string(RecordForm<R>::description);
    else
        return "struct " + std::string(RecordForm<R>::name);
}

template<DescribedRecord R>
constexpr std::size_t field_count()
{
    return std::tuple_size_v<std::remove_cvref_t<decltype(RecordForm<R>::fields)>>;
}

template<DescribedRecord R>
constexpr auto record_keys()
{
    // Expands the fields tuple into an array of its keys in declaration order, so index i here
    // matches field i of the tuple and of record_presences.
    return std::apply([](auto const&... f) { return std::array<std::string_view, sizeof...(f)> { f.key... }; },
        RecordForm<R>::fields);
}

template<DescribedRecord R>
constexpr auto record_presences()
{
    return std::apply(
        [](auto const&... f) { return std::array<Presence, sizeof...(f)> { f.presence... }; }, RecordForm<R>::fields);
}

template<DescribedRecord R>
constexpr bool record_is_defaulted()
{
    if constexpr (requires { RecordForm<R>::defaulted; })
        return RecordForm<R>::defaulted;
    else
        return false;
}

template<DescribedRecord R>
constexpr UnknownKeys record_unknown_keys()
{
    if constexpr (requires { RecordForm<R>::unknown_keys; })
        return RecordForm<R>::unknown_keys;
    else
        return UnknownKeys::Reject;
}

template<typename Names>
std::string list_of(Names const& names)
{
    return list_names(names.data(), names.size());
}

template<DescribedRecord R>
constexpr bool takes_default(std::size_t index)
{
    // A record marked defaulted lets every field fall back to its default; otherwise only fields
    // whose presence is Defaulted do. index must be below field_count<R>().
    return record_is_defaulted<R>() || record_presences<R>()[index] == Presence::Defaulted;
}
template<typename T>
inline constexpr bool is_vector_v = false;
template<typename T>
inline constexpr bool is_vector_v<std::vector<T>> = true;
template<typename T>
inline constexpr bool is_fixed_array_v = false;
template<typename T, std::size_t N>
inline constexpr bool is_fixed_array_v<std::array<T, N>> = true;
template<typename T>
inline constexpr bool is_map_v = false;
// Only a std::map keyed by std::string with the default comparator and allocator matches; other
// maps are not treated as maps.
template<typename T>
inline constexpr bool is_map_v<std::map<std::string, T>> = true;

}
