/*
 * Declares plain sample structs and, in kavrion::records, the EnumForm and RecordForm
 * specialisations that give each one a record name and a tuple of field entries pairing a JSON key
 * with a member pointer. Sample and Lenient compare with a defaulted ==, so a test can check a
 * value read back as a whole.
 */
#pragma once

// Small records that exercise every rule of the reader and the writers, shared by the record tests
// and the JSON fuzz targets.

#include "records/json_value.h"
#include "records/record_io.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::records::samples {

// Its texts in EnumForm below are listed in the same order as the enumerators: S, M, L.
enum class Size : std::uint8_t { S, M, L };

struct Sample {
    std::uint8_t small = 0;
    std::optional<std::string> label;
    double ratio = 0;
    bool operator==(Sample const&) const = default;
};

// One field for each integer width and signedness, so each width's range can be tried on its own.
struct Widths {
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
};

// Its Size defaults to M, while Everything's defaults to S.
struct Shapes {
    Size size = Size::M;
    std::vector<std::uint32_t> list;
    std::array<std::uint8_t, 2> pair {};
    std::map<std::string, std::string> names;
};

// Every key defaulted, unknown keys skipped.
struct Lenient {
    bool visible = true;
    double opacity = 0.92;
    std::optional<Sample> nested;
    bool operator==(Lenient const&) const = default;
};

// Every kind of value a record can hold, and every kind of key.
struct Everything {
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    double f64 = 0;
    bool flag = false;
    std::string text;
    std::optional<std::int64_t> maybe;
    std::vector<std::string> list;
    std::array<std::uint8_t, 2> pair {};
    std::map<std::string, double> map;
    Size size = Size::S;
    // Lenient appears both as an optional and as a vector element, so nested records are read in
    // both positions.
    std::optional<Lenient> nested;
    std::vector<Lenient> nested_list;
    JsonValue any;
    // This is the one field whose entry passes Presence::OmittedWhenEmpty; defaulted passes
    // Presence::Defaulted, and every other field takes field's default presence.
    std::optional<std::uint32_t> omitted;
    std::optional<bool> defaulted;
};

}

namespace kavrion::records {

template<>
struct EnumForm<samples::Size> {
    static constexpr std::array<std::string_view, 3> texts { "s", "m", "l" };
};

template<>
struct RecordForm<samples::Sample> {
    static constexpr std::string_view name = "Sample";
    static constexpr auto fields = std::tuple {
        field("small", &samples::Sample::small),
        field("label", &samples::Sample::label),
        field("ratio", &samples::Sample::ratio),
    };
};

template<>
struct RecordForm<samples::Widths> {
    static constexpr std::string_view name = "Widths";
    static constexpr auto fields = std::tuple {
        field("u8", &samples::Widths::u8),
        field("u16", &samples::Widths::u16),
        field("u32", &samples::Widths::u32),
        field("u64", &samples::Widths::u64),
        field("i32", &samples::Widths::i32),
        field("i64", &samples::Widths::i64),
    };
};

template<>
struct RecordForm<samples::Shapes> {
    static constexpr std::string_view name = "Shapes";
    static constexpr auto fields = std::tuple {
        field("size", &samples::Shapes::size),
        field("list", &samples::Shapes::list),
        field("pair", &samples::Shapes::pair),
        field("names", &samples::Shapes::names),
    };
};

template<>
struct RecordForm<samples::Lenient> {
    static constexpr std::string_view name = "Lenient";
    static constexpr bool defaulted = true;
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    // nested holds a Sample, whose form sets neither defaulted nor a skip of unknown keys, inside
    // this lenient record.
    static constexpr auto fields = std::tuple {
        field("visible", &samples::Lenient::visible),
        field("opacity", &samples::Lenient::opacity),
        field("nested", &samples::Lenient::nested),
    };
};

template<>
struct RecordForm<samples::Everything> {
    using E = samples::Everything;
    static constexpr std::string_view name = "Everything";
    // Keys are the JSON names and need not match the members: nested_list is written as
    // nestedList.
    static constexpr auto fields = std::tuple {
        field("u8", &E::u8),
        field("u16", &E::u16),
        field("u32", &E::u32),
        field("u64", &E::u64),
        field("i32", &E::i32),
        field("i64", &E::i64),
        field("f64", &E::f64),
        field("flag", &E::flag),
        field("text", &E::text),
        field("maybe", &E::maybe),
        field("list", &E::list),
        field("pair", &E::pair),
        field("map", &E::map),
        field("size", &E::size),
        field("nested", &E::nested),
        field("nestedList", &E::nested_list),
        field("any", &E::any),
        field("omitted", &E::omitted, Presence::OmittedWhenEmpty),
        field("defaulted", &E::defaulted, Presence::Defaulted),
    };
};

}
