#pragma once

#include "common/result.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace kavrion::records {

// Any JSON value, members kept in the order they came; a repeated member keeps its first place
// and its last value.
using JsonValue = nlohmann::ordered_json;

// Parses one JSON value: nesting limited to 127 levels while parsing, integers kept apart from
// floating-point numbers, only white space after the value. Messages carry their position.
Result<JsonValue> parse_json_value(std::string_view text);

// Wipes every string value in value (member names stay as they are), as a page call's arguments
// are wiped when they go: one of them may be a password.
void wipe_texts(JsonValue& value);

}
