#pragma once

#include "records/record_form.h"

#include <optional>
#include <string>

namespace kavrion::records {

// The answer of the script that reads the user's saved training settings back from the service's
// training page. Any verdict text is read; its owner decides what it means.
struct QueryResult {
    std::optional<double> dpi;
    std::optional<double> sensitivity;
    std::string state;
    bool operator==(QueryResult const&) const = default;
};

template<>
struct RecordForm<QueryResult> {
    static constexpr std::string_view name = "QueryResult";
    static constexpr auto fields = std::tuple {
        field("dpi", &QueryResult::dpi),
        field("sensitivity", &QueryResult::sensitivity),
        field("state", &QueryResult::state),
    };
};

}
