/*
 * Sends one request through the HTTPS client and keeps the endpoint table's health up to date.
 * Transport failures become an error text, and every reply, whatever its status, is handed back
 * after the endpoint may have been marked.
 */
#include "native_transport/native_request.h"

namespace kavrion::native_transport {

namespace {

    // Every redirect and every server error puts the endpoint into cool-down; a 404 does not.
    bool status_marks_endpoint_failed(std::uint16_t status)
    {
        // A 404 or any other 4xx leaves the endpoint as it is, while 301 and 503 both mark it.
        return (status >= 300 && status <= 399) || (status >= 500 && status <= 599);
    }

}

Result<HttpReply> send_native_request(
    EndpointTable& table, HttpsClient const& client, HttpRequest const& request, EndpointIndex index)
{
    auto sent = client.send(request);
    if (auto const* failed = std::get_if<TransportFailure>(&sent)) {
        mark_endpoint_failed(table, index);
        return Error(*failed == TransportFailure::TimedOut ? request_timed_out_text : unreachable_text);
    }
    auto& reply = std::get<HttpReply>(sent);
    if (status_marks_endpoint_failed(reply.status))
        mark_endpoint_failed(table, index);
    return std::move(reply);
}

}
