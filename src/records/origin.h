#pragma once

#include "records/record_form.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kavrion::records {

// Why an offline copy of a lineup exists; ordered card < favorite < manual.
enum class Origin : std::uint8_t { Card, Favorite, Manual };

template<>
struct EnumForm<Origin> {
    static constexpr std::array<std::string_view, 3> texts { "card", "favorite", "manual" };
};

}
