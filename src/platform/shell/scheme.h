#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrion::shell {

// One answer of the application's origin.
struct SchemeResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// Answers a request path of the application's origin; runs on a worker thread.
using SchemeHandler = std::function<SchemeResponse(std::string_view path)>;

inline constexpr int scheme_not_found_status = 404;
inline constexpr int scheme_failure_status = 500;

// One request under the application's scheme, on the worker that serves it: only the application's
// own host is served (anything else gets 404), and a handler that throws answers that request with
// the 500 instead of ending the process.
SchemeResponse answer_scheme_request(SchemeHandler const& serve, std::string_view uri, std::string_view path);

}
