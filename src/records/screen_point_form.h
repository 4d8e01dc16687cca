#pragma once

#include "records/record_form.h"

namespace kavrion::records {

// The form shared by the saved window places: x then y, both required, other keys skipped.
template<typename Point>
struct ScreenPointForm {
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("x", &Point::x),
        field("y", &Point::y),
    };
};

}
