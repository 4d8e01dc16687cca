/*
 * Sends an update request and follows redirects one hop at a time, asking make_request for each
 * request with the URL and the time left. requested holds every URL of the chain, from the first
 * to the latest, and is what the policy's redirect check sees. The chain ends with the first reply
 * that is not a redirect, or with the first failure.
 */
#include "client_update/updater/request_chain.h"

#include "site/app_identity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion::client_update::updater {

namespace {

    using namespace native_transport;
    using Clock = std::chrono::steady_clock;

    namespace failure {
        constexpr std::string_view timed_out = "the update service did not answer in time";
        constexpr std::string_view unreachable = "the update service could not be reached";
        constexpr std::string_view not_https = "the update request left https";
        constexpr std::string_view bad_redirect = "the update service redirected nowhere";
    }

    constexpr std::array<std::uint16_t, 5> redirect_statuses { 301, 302, 303, 307, 308 };

}

// Built during static initialization from the running version; the platform part is fixed text.
std::string const updater_user_agent = "KavrionDesktop/" + std::string(site::version_text) + " (linux; x86_64)";

Result<HttpReply> send_following_redirects(HttpsClient const& client, ClientPolicy const& policy, Url first,
    Clock::time_point deadline, RequestMaker const& make_request)
{
    std::vector<Url> requested { std::move(first) };
    while (true) {
        // This is recomputed before every hop, so one deadline covers the whole chain, and a hop
        // with no time left fails as a timeout.
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return Error(failure::timed_out);
        // This is checked on every URL, so a redirect to http fails here before anything is sent.
        if (policy.https_only && requested.back().scheme() != "https")
            return Error(failure::not_https);
        auto sent = client.send(make_request(requested.back(), left));
        if (auto const* failed = std::get_if<TransportFailure>(&sent))
            return Error(*failed == TransportFailure::TimedOut ? failure::timed_out : failure::unreachable);
        auto& reply = std::get<HttpReply>(sent);
        // Any status outside the five redirect codes, error statuses included, is returned for the
        // caller to judge.
        if (std::ranges::find(redirect_statuses, reply.status) == redirect_statuses.end())
            return std::move(reply);
        auto const location = first_header(reply.headers, "Location");
        // If the policy has no redirect check, every redirect fails.
        if (!location || !policy.redirect)
            return Error(failure::bad_redirect);
        // A relative Location is resolved against the URL that was just requested.
        auto next = parse_url(*location, requested.back());
        if (!next)
            return Error(failure::bad_redirect);
        // The check sees the URLs requested so far, not yet including next.
        if (auto allowed = policy.redirect(*next, requested); !allowed)
            return allowed.error();
        requested.push_back(std::move(*next));
    }
}

}
