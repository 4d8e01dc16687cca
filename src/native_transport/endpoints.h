#pragma once

#include "common/result.h"
#include "common/url.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::native_transport {

// The two origins the service's API answers on, named by their index. The same index records
// which host a workspace view was opened on.
enum class EndpointIndex : std::uint8_t {
    Primary = 0, // https, the primary official host, default port
    Legacy = 1, // https, the legacy official host, default port
};

inline constexpr std::array<EndpointIndex, 2> all_endpoints { EndpointIndex::Primary, EndpointIndex::Legacy };

inline constexpr std::string_view invalid_api_url_text = "接口地址无效";

std::string_view endpoint_host(EndpointIndex index);

// "https://<host>" followed by path, parsed.
Url endpoint_url(EndpointIndex index, std::string_view path);

// https on the endpoint's host, port 443, no user name or password, no fragment. Path and query
// are not looked at.
bool is_official_api_url(EndpointIndex index, Url const& url);

// The URL, official for either endpoint, moved to the host of index; path and query unchanged.
Result<Url> retarget_api_url(Url const& url, EndpointIndex index);

// A Location header resolved against the request's URL; none when it is absent, holds anything
// but tab and visible ASCII, or does not parse.
std::optional<Url> resolve_location(std::optional<std::string_view> location, Url const& request_url);

// A redirect that leads to the root ("/", any query) of the same endpoint.
bool is_root_redirect(std::optional<Url> const& location, EndpointIndex index);

}
