#pragma once

#include "records/record_form.h"

#include <array>
#include <cstdint>
#include <string_view>

// The records of the offline lineup store.
namespace kavrion::records::offline {

// Why an offline copy of a lineup exists; ordered card < favorite < manual.
enum class Origin : std::uint8_t { Card, Favorite, Manual };

}

namespace kavrion::records {

template<>
struct EnumForm<offline::Origin> {
    static constexpr std::array<std::string_view, 3> texts { "card", "favorite", "manual" };
};

}
