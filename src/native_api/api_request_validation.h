#pragma once

#include "common/result.h"
#include "common/url.h"
#include "native_transport/http_message.h"
#include "records/api_records.h"

#include <cstdint>
#include <string>

namespace kavrion::native_api {

// A request that passed the allow-list, built on the legacy official host; the transport moves it
// to the endpoint it chooses.
struct ValidatedRequest {
    Url request_url; // keeps the query as parsed
    std::string route_path; // the path up to the first "?"
    native_transport::HttpMethod method;
    std::uint64_t body_limit; // of the compact JSON body of a POST; 0 for GET
    bool session_route; // "/api/account" or under "/api/auth/"
};

// The gate between a page's request and the network: the path, the method, the sign-in option,
// the route, the URL the path makes, the query keys and the body, checked in that order. Fails
// with the one text the page receives.
Result<ValidatedRequest> validate_api_request(records::ApiRequest const& request);

}
