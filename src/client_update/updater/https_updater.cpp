#include "client_update/updater/update_manifest.h"
#include "client_update/updater/updater.h"
#include "native_transport/https_client.h"
#include "site/app_identity.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace kavrion::client_update::updater {

namespace {

    using namespace native_transport;
    using Clock = std::chrono::steady_clock;

    namespace failure {
        constexpr std::string_view no_https_endpoint = "the update endpoint is no https URL";
        constexpr std::string_view no_current_version = "the current version is no semantic version";
        constexpr std::string_view no_client = "the HTTPS client could not be set up";
        constexpr std::string_view timed_out = "the update service did not answer in time";
        constexpr std::string_view unreachable = "the update service could not be reached";
        constexpr std::string_view not_https = "the update request left https";
        constexpr std::string_view bad_redirect = "the update service redirected nowhere";
        constexpr std::string_view too_large = "the update manifest is too large";
        constexpr std::string_view body_failed = "the update manifest did not arrive";
        constexpr std::string_view bad_status = "the update service answered with an unexpected status";
    }

    constexpr std::uint16_t status_ok = 200;
    constexpr std::uint16_t status_no_content = 204;
    constexpr std::array<std::uint16_t, 5> redirect_statuses { 301, 302, 303, 307, 308 };

    std::string const user_agent = "KavrionDesktop/" + std::string(site::version_text) + " (linux; x86_64)";

    class HttpsUpdater final : public Updater {
    public:
        HttpsUpdater(Url endpoint, config::SemanticVersion current, std::string public_key,
            UpdaterOptions const& options, HttpsClient client)
            : m_endpoint(std::move(endpoint))
            , m_current(std::move(current))
            , m_public_key(std::move(public_key))
            , m_options(options)
            , m_client(std::move(client))
            , m_policy(options.configure_client ? options.configure_client({}) : ClientPolicy {})
        {
        }

        CheckResult check(Clock::time_point deadline) override
        {
            auto reply = fetch(deadline);
            if (!reply)
                return reply.error();
            if (reply->status == status_no_content)
                return std::optional<UpdateOffer> {};
            if (reply->status != status_ok)
                return Error(failure::bad_status);
            if (reply->body.outcome == BodyOutcome::TooLarge)
                return Error(failure::too_large);
            if (reply->body.outcome != BodyOutcome::Complete)
                return Error(failure::body_failed);
            auto const& bytes = reply->body.bytes;
            auto read = read_update_manifest(bytes.view());
            if (!read)
                return read.error();
            if (!m_options.comparator || !m_options.comparator(m_current, read->version))
                return std::optional<UpdateOffer> {};
            auto& manifest = read->manifest;
            return std::optional<UpdateOffer>(
                UpdateOffer { std::move(manifest.version), std::move(manifest.notes), std::move(manifest.url),
                    std::move(manifest.signature), m_public_key, m_options.request_limit, m_options.configure_client });
        }

    private:
        // The final reply of the request chain; redirects are followed while the policy lets them.
        Result<HttpReply> fetch(Clock::time_point deadline)
        {
            std::vector<Url> requested { m_endpoint };
            while (true) {
                auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                if (left <= std::chrono::milliseconds::zero())
                    return Error(failure::timed_out);
                if (m_policy.https_only && requested.back().scheme() != "https")
                    return Error(failure::not_https);
                HttpRequest request(HttpMethod::Get, requested.back());
                request.headers = { { "Accept", "application/json" }, { "User-Agent", user_agent } };
                request.timeout = std::min(left, m_options.request_limit);
                request.reply_body_limit = manifest_limit_bytes;
                auto sent = m_client.send(request);
                if (auto const* failed = std::get_if<TransportFailure>(&sent))
                    return Error(*failed == TransportFailure::TimedOut ? failure::timed_out : failure::unreachable);
                auto& reply = std::get<HttpReply>(sent);
                if (std::ranges::find(redirect_statuses, reply.status) == redirect_statuses.end())
                    return std::move(reply);
                auto const location = first_header(reply.headers, "Location");
                if (!location)
                    return Error(failure::bad_redirect);
                auto next = parse_url(*location, requested.back());
                if (!next)
                    return Error(failure::bad_redirect);
                if (!m_policy.redirect)
                    return Error(failure::bad_redirect);
                if (auto allowed = m_policy.redirect(*next, requested); !allowed)
                    return allowed.error();
                requested.push_back(std::move(*next));
            }
        }

        Url m_endpoint;
        config::SemanticVersion m_current;
        std::string m_public_key;
        UpdaterOptions m_options;
        HttpsClient m_client;
        ClientPolicy m_policy;
    };

}

Result<std::unique_ptr<Updater>> build_https_updater(UpdaterConfig const& config, UpdaterOptions const& options)
{
    auto endpoint = parse_url(config.endpoint);
    if (!endpoint || endpoint->scheme() != "https")
        return Error(failure::no_https_endpoint);
    auto current = config::parse_semantic_version(config.current_version);
    if (!current)
        return Error(failure::no_current_version);
    auto client = HttpsClient::create();
    if (!client)
        return Error(failure::no_client);
    return std::unique_ptr<Updater>(std::make_unique<HttpsUpdater>(
        std::move(*endpoint), std::move(*current), config.public_key, options, std::move(*client)));
}

}
