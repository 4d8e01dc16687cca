#pragma once

#include "native_transport/http_message.h"

namespace kavrion::native_transport {

// The first Content-Type header is text and names application/json (any letter case; parameters
// after ";" do not matter).
bool has_json_content_type(HttpHeaders const& headers);

}
