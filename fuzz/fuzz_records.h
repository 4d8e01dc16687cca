#pragma once

// The records the JSON fuzz targets read: the program's own, and one that holds every kind of
// value a record can have.

#include "records/api_records.h"
#include "records/desktop_preferences.h"
#include "records/record_io.h"
#include "records/workspace_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::fuzz {

enum class Shade : std::uint8_t { Light, Dark, System };

// Every key defaulted and unknown keys skipped, like the stored settings records.
struct Lenient {
    bool enabled = true;
    double opacity = 0.92;
    std::optional<std::string> note;
    Shade shade = Shade::System;
};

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
    Shade shade = Shade::Light;
    std::optional<Lenient> nested;
    std::vector<Lenient> nested_list;
    records::JsonValue any;
    std::optional<std::uint32_t> omitted;
    std::optional<bool> defaulted;
};

template<typename... T>
struct TypeList {
};

using FuzzedRecords = TypeList<records::Bounds, records::ApiRequest, records::DesktopPreferences, Everything>;

template<typename... T, typename Visit>
void for_each_type(TypeList<T...>, Visit&& visit)
{
    (visit.template operator()<T>(), ...);
}

// Calls visit.template operator()<T>() for every record type of FuzzedRecords.
template<typename Visit>
void for_each_record(Visit&& visit)
{
    for_each_type(FuzzedRecords {}, visit);
}

}

namespace kavrion::records {

template<>
struct EnumForm<fuzz::Shade> {
    static constexpr std::array<std::string_view, 3> texts { "light", "dark", "system" };
};

template<>
struct RecordForm<fuzz::Lenient> {
    static constexpr std::string_view name = "Lenient";
    static constexpr bool defaulted = true;
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("enabled", &fuzz::Lenient::enabled),
        field("opacity", &fuzz::Lenient::opacity),
        field("note", &fuzz::Lenient::note),
        field("shade", &fuzz::Lenient::shade),
    };
};

template<>
struct RecordForm<fuzz::Everything> {
    static constexpr std::string_view name = "Everything";
    static constexpr auto fields = std::tuple {
        field("u8", &fuzz::Everything::u8),
        field("u16", &fuzz::Everything::u16),
        field("u32", &fuzz::Everything::u32),
        field("u64", &fuzz::Everything::u64),
        field("i32", &fuzz::Everything::i32),
        field("i64", &fuzz::Everything::i64),
        field("f64", &fuzz::Everything::f64),
        field("flag", &fuzz::Everything::flag),
        field("text", &fuzz::Everything::text),
        field("maybe", &fuzz::Everything::maybe),
        field("list", &fuzz::Everything::list),
        field("pair", &fuzz::Everything::pair),
        field("map", &fuzz::Everything::map),
        field("shade", &fuzz::Everything::shade),
        field("nested", &fuzz::Everything::nested),
        field("nestedList", &fuzz::Everything::nested_list),
        field("any", &fuzz::Everything::any),
        field("omitted", &fuzz::Everything::omitted, Presence::OmittedWhenEmpty),
        field("defaulted", &fuzz::Everything::defaulted, Presence::Defaulted),
    };
};

}
