/*
 * Maps an EndpointIndex to its configured host, and builds, checks and rewrites API URLs against
 * it. is_official_api_url is the test the others rely on. retarget_api_url applies it to both
 * endpoints before moving a URL, and is_root_redirect applies it to one.
 */
#include "native_transport/endpoints.h"

#include "native_transport/http_message.h"
#include "site/deployment.h"

#include <string>

namespace kavrion::native_transport {

std::string_view endpoint_host(EndpointIndex index)
{
    return index == EndpointIndex::Primary ? deployment::primary_host : deployment::legacy_host;
}

Url endpoint_url(EndpointIndex index, std::string_view path)
{
    // The hosts are configuration, so a value that does not make a URL is a build fault.
    return parse_url("https://" + std::string(endpoint_host(index)) + std::string(path)).value();
}

bool is_official_api_url(EndpointIndex index, Url const& url)
{
    // The parser drops a written default port, so any port it keeps is not 443.
    return url.scheme() == "https" && url.host() == endpoint_host(index) && !url.port() && url.username().empty()
        && url.password().empty() && !url.fragment();
}

Result<Url> retarget_api_url(Url const& url, EndpointIndex index)
{
    if (!is_official_api_url(EndpointIndex::Primary, url) && !is_official_api_url(EndpointIndex::Legacy, url))
        return Error(invalid_api_url_text);
    Url moved = url;
    // Setting the host can fail, and the check afterwards confirms that the moved URL is official
    // for its new endpoint.
    if (!set_host(moved, endpoint_host(index)) || !is_official_api_url(index, moved))
        return Error(invalid_api_url_text);
    return moved;
}

std::optional<Url> resolve_location(std::optional<std::string_view> location, Url const& request_url)
{
    // Control bytes and non-ASCII text are turned away before any parsing.
    if (!location || !is_header_text(*location))
        return std::nullopt;
    auto resolved = parse_url(*location, request_url);
    if (!resolved)
        return std::nullopt;
    return std::move(resolved).value();
}

bool is_root_redirect(std::optional<Url> const& location, EndpointIndex index)
{
    return location && is_official_api_url(index, *location) && location->path() == "/";
}

}
