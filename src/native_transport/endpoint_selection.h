#pragma once

#include "common/result.h"
#include "native_transport/endpoint_table.h"
#include "native_transport/https_client.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace kavrion::native_transport {

inline constexpr std::string_view no_endpoint_text = "暂时找不到可用连接，请稍后重试";
inline constexpr std::string_view probe_path = "/api/account";
inline constexpr std::uint64_t probe_body_limit = 8192;

struct SelectionLimits {
    std::chrono::milliseconds probe_timeout { 4'000 };
    // From the call, the wait for the probe lock included.
    std::chrono::milliseconds deadline { 9'000 };
};

// The endpoint to send to: the preferred one, or the first in probe order that passes a probe.
// Abandoned at the deadline: nothing more is marked and the probe lock is released.
Result<EndpointIndex> select_api_endpoint(
    EndpointTable& table, HttpsClient const& client, SelectionLimits const& limits = {});

// The selection itself. Every wait of it ends by the deadline (of the real monotonic clock), so
// that the selection can be abandoned there.
Result<EndpointIndex> probe_api_endpoints(EndpointTable& table, HttpsClient const& client,
    std::chrono::milliseconds probe_timeout, std::chrono::steady_clock::time_point deadline);

// A reply to the probe that proves a working API: 200 from the probed endpoint's "/api/account"
// without query, declared JSON, at most 8192 bytes, an object whose "user" is null (the probe
// carries no cookie).
bool is_valid_probe_reply(
    std::uint16_t status, Url const& url, EndpointIndex index, HttpHeaders const& headers, std::string_view body);

}
