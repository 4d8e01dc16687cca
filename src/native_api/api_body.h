#pragma once

#include "common/result.h"
#include "records/api_records.h"
#include "records/json_value.h"

#include <string>
#include <string_view>

namespace kavrion::native_api {

// The body of a POST: an object whose members the route lists (the sign-out takes none and may
// have no body at all), with the training and favourite values checked. body is null when the
// request has none.
Result<void> validate_api_body(std::string_view route_path, records::JsonValue const* body);

// The body as compact JSON with the members of every object in name order (byte order). The text
// is written into room reserved for it beforehand, so no part of it is left behind in memory given
// up while it grows: a sign-in's body holds the password.
Result<std::string> encode_api_body(records::JsonValue const& body);

// Overwrites every text of the request, however deep in its body, where it lies, then drops the
// body. Member names are the routes' own and hold nothing secret.
void wipe_api_request(records::ApiRequest& request);

}
