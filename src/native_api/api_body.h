#pragma once

#include "common/result.h"
#include "records/json_value.h"

#include <string>
#include <string_view>

namespace kavrion::native_api {

// The body of a POST: an object whose members the route lists (the sign-out takes none and may
// have no body at all), with the training and favourite values checked. body is null when the
// request has none.
Result<void> validate_api_body(std::string_view route_path, records::JsonValue const* body);

// The body as compact JSON with the members of every object in name order (byte order).
Result<std::string> encode_api_body(records::JsonValue const& body);

}
