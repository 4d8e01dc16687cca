/*
 * Picks the API endpoint to send to. It reuses a still-valid preferred one, or else probes the
 * endpoints in the table's order under the table's probe lock. A probe is a cookie-less GET whose
 * reply must pass is_valid_probe_reply. The first endpoint that passes becomes preferred, and each
 * one that fails before it is put in cool-down. One deadline bounds the lock wait and every probe;
 * crossing it returns no endpoint.
 */
#include "native_transport/endpoint_selection.h"

#include "native_transport/json_content_type.h"
#include "records/json_value.h"

#include <algorithm>

namespace kavrion::native_transport {

namespace {

    using SteadyClock = std::chrono::steady_clock;

    bool passes_probe(HttpsClient const& client, EndpointIndex index, std::chrono::milliseconds timeout)
    {
        HttpRequest request(HttpMethod::Get, endpoint_url(index, probe_path));
        request.headers = { { "Accept", "application/json" }, { "Cache-Control", "no-store" } };
        request.timeout = timeout;
        request.reply_body_limit = probe_body_limit;
        auto const sent = client.send(request);
        auto const* reply = std::get_if<HttpReply>(&sent);
        // A reply that declares no length passes the first check and is then held to the body
        // limit and the body outcome.
        return reply && reply->content_length.value_or(0) <= probe_body_limit
            && reply->body.outcome == BodyOutcome::Complete
            && is_valid_probe_reply(reply->status, reply->url, index, reply->headers, reply->body.bytes.view());
    }

    Result<EndpointIndex> no_endpoint() { return Error(no_endpoint_text); }

}

Result<EndpointIndex> select_api_endpoint(
    EndpointTable& table, HttpsClient const& client, SelectionLimits const& limits)
{
    return probe_api_endpoints(table, client, limits.probe_timeout, SteadyClock::now() + limits.deadline);
}

Result<EndpointIndex> probe_api_endpoints(EndpointTable& table, HttpsClient const& client,
    std::chrono::milliseconds probe_timeout, SteadyClock::time_point deadline)
{
    if (auto const index = preferred_endpoint(table))
        return *index;
    // The permit is released on every return below, when it goes out of scope.
    auto const permit = table.probe_lock.acquire_until(deadline);
    if (!permit)
        return no_endpoint();
    // A pass that ran while this one waited may have found an endpoint already.
    if (auto const index = preferred_endpoint(table))
        return *index;

    for (auto const index : endpoint_probe_order(table)) {
        // Rounding up lets a remainder under a millisecond still count as 1 ms instead of ending
        // the pass.
        auto const remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (remaining <= std::chrono::milliseconds::zero())
            return no_endpoint();
        // With probe_timeout 4000 ms and 2500 ms left, for example, the probe gets 2500 ms.
        bool const passed = passes_probe(client, index, std::min(probe_timeout, remaining));
        if (SteadyClock::now() >= deadline)
            return no_endpoint(); // abandoned: what the cut-off probe showed counts for nothing
        if (passed)
            return prefer_endpoint(table, index) ? Result<EndpointIndex>(index) : no_endpoint();
        mark_endpoint_failed(table, index);
    }
    return no_endpoint();
}

bool is_valid_probe_reply(
    std::uint16_t status, Url const& url, EndpointIndex index, HttpHeaders const& headers, std::string_view body)
{
    // These checks are cheap and run before the body is parsed.
    if (status != 200 || !is_official_api_url(index, url) || url.path() != probe_path || url.query()
        || !has_json_content_type(headers) || body.size() > probe_body_limit)
        return false;
    auto const value = records::parse_json_value(body);
    if (!value || !value->is_object())
        return false;
    auto const user = value->find("user");
    // A missing "user" key fails as well; only a present null passes.
    return user != value->end() && user->is_null();
}

}
