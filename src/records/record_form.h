#pragma once

// How a record is described. Each record is a plain struct plus one RecordForm specialisation
// that names it and lists its keys in declaration order; reading and writing are generic.
//
//     template<> struct RecordForm<Bounds> {
//         static constexpr std::string_view name = "Bounds";
//         static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
//         static constexpr auto fields = std::tuple {
//             field("x", &Bounds::x), field("y", &Bounds::y), ... };
//     };
//
// Optional members: `static constexpr bool defaulted = true` (every missing key takes the value
// of a default-constructed record), `static constexpr std::string_view description` (the
// descriptive name when it is not "struct <name>").
//
// An enumeration lists its texts in variant order (the enum's values are 0, 1, 2 ...):
//
//     template<> struct EnumForm<CardSize> {
//         static constexpr std::array<std::string_view, 3> texts { "s", "m", "l" };
//     };
//
// A type with a form of its own (a tagged union) specialises CustomForm with
// `template<typename Source> static bool read(Source&, T&)` and `static void write(JsonWriter&, T const&)`.

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace kavrion::records {

enum class Presence : std::uint8_t {
    Required, // a missing key fails the reading
    Optional, // missing or null reads as empty; written as null when empty
    Defaulted, // missing (also a missing trailing array element) takes the default
    OmittedWhenEmpty, // optional, and left out of the written object when empty
};

enum class UnknownKeys : std::uint8_t { Reject, Skip };

template<typename Record, typename T>
struct Field {
    std::string_view key;
    T Record::*member;
    Presence presence;
};

template<typename T>
inline constexpr bool is_optional_v = false;
template<typename T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

template<typename Record, typename T>
constexpr Field<Record, T> field(std::string_view key, T Record::*member)
{
    return { key, member, is_optional_v<T> ? Presence::Optional : Presence::Required };
}

template<typename Record, typename T>
constexpr Field<Record, T> field(std::string_view key, T Record::*member, Presence presence)
{
    return { key, member, presence };
}

template<typename T>
struct RecordForm;
template<typename T>
struct EnumForm;
template<typename T>
struct CustomForm;

template<typename T>
concept DescribedRecord = requires
{
    RecordForm<T>::fields;
};
template<typename T>
concept DescribedEnum = std::is_enum_v<T> && requires
{
    EnumForm<T>::texts;
};
template<typename T>
concept CustomFormed = requires
{
    sizeof(CustomForm<T>);
};

}
