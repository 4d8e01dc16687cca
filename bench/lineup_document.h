#pragma once

// A large JSON document of lineup records for the reading benchmarks: the same text on every run.

#include "records/record_form.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::bench {

struct Lineup {
    std::uint64_t id = 0;
    std::string title;
    std::string map;
    std::int32_t offset = 0;
    double x = 0;
    double y = 0;
    double rating = 0;
    bool favorite = false;
    bool published = false;
    std::optional<std::string> note;
    std::optional<std::uint32_t> views;
    std::vector<std::uint16_t> tags;
    std::array<double, 2> aim {};
    std::vector<std::string> steps;
};

// A compact JSON array of lineups, at least `size` bytes: strings with Chinese text and escapes,
// integers, floats, booleans, null optionals and small nested arrays.
std::string lineup_document(std::size_t size);

}

template<>
struct kavrion::records::RecordForm<kavrion::bench::Lineup> {
    using Lineup = kavrion::bench::Lineup;
    static constexpr std::string_view name = "Lineup";
    static constexpr auto fields = std::tuple {
        field("id", &Lineup::id),
        field("title", &Lineup::title),
        field("map", &Lineup::map),
        field("offset", &Lineup::offset),
        field("x", &Lineup::x),
        field("y", &Lineup::y),
        field("rating", &Lineup::rating),
        field("favorite", &Lineup::favorite),
        field("published", &Lineup::published),
        field("note", &Lineup::note),
        field("views", &Lineup::views),
        field("tags", &Lineup::tags),
        field("aim", &Lineup::aim),
        field("steps", &Lineup::steps),
    };
};
