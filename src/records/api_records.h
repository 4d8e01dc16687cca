#pragma once

#include "common/result.h"
#include "records/json_value.h"
#include "records/record_form.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kavrion::records {

// One call of the service's API from a page.
struct ApiRequest {
    std::string method;
    std::string path;
    std::optional<JsonValue> body; // null reads as no body
    std::optional<bool> remember_session;
};

// The reply of an API call; HTTP failures are replies too, with ok false.
struct ApiResponse {
    bool ok = false;
    std::uint16_t status = 0;
    JsonValue data;
    std::optional<std::uint64_t> retry_after; // seconds
    std::optional<std::string> session_warning;
};

template<>
struct RecordForm<ApiRequest> {
    static constexpr std::string_view name = "ApiRequest";
    static constexpr auto fields = std::tuple {
        field("method", &ApiRequest::method),
        field("path", &ApiRequest::path),
        field("body", &ApiRequest::body),
        field("rememberSession", &ApiRequest::remember_session, Presence::Defaulted),
    };
};

template<>
struct RecordForm<ApiResponse> {
    static constexpr std::string_view name = "ApiResponse";
    static constexpr auto fields = std::tuple {
        field("ok", &ApiResponse::ok),
        field("status", &ApiResponse::status),
        field("data", &ApiResponse::data),
        field("retryAfter", &ApiResponse::retry_after, Presence::OmittedWhenEmpty),
        field("sessionWarning", &ApiResponse::session_warning, Presence::OmittedWhenEmpty),
    };
};

std::string api_response_to_json(ApiResponse const& response);

}
