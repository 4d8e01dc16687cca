/*
 * Checks one HTTPS endpoint for an update manifest. build_https_updater accepts only an https
 * endpoint and a parsable current version before it creates the HTTPS client. check fetches the
 * manifest through the shared redirect-following sender under the configured client policy, reads
 * it, and makes an UpdateOffer only when the comparator calls the offered version newer. A 204
 * reply and a version the comparator declines both mean no update, while any other non-200 status
 * or an incomplete body is an error.
 */
#include "client_update/updater/request_chain.h"
#include "client_update/updater/update_manifest.h"
#include "client_update/updater/updater.h"
#include "native_transport/https_client.h"

#include <algorithm>
#include <string_view>

namespace kavrion::client_update::updater {

namespace {

    using namespace native_transport;
    using Clock = std::chrono::steady_clock;

    namespace failure {
        constexpr std::string_view no_https_endpoint = "the update endpoint is no https URL";
        constexpr std::string_view no_current_version = "the current version is no semantic version";
        constexpr std::string_view no_client = "the HTTPS client could not be set up";
        constexpr std::string_view too_large = "the update manifest is too large";
        constexpr std::string_view body_failed = "the update manifest did not arrive";
        constexpr std::string_view bad_status = "the update service answered with an unexpected status";
    }

    constexpr std::uint16_t status_ok = 200;
    constexpr std::uint16_t status_no_content = 204;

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

        // The deadline bounds the whole check, redirects included, because each request's timeout
        // is cut to the time left.
        CheckResult check(Clock::time_point deadline) override
        {
            auto reply = fetch(deadline);
            if (!reply)
                return reply.error();
            // A 204 counts as no update even though there is no manifest to read.
            if (reply->status == status_no_content)
                return std::optional<UpdateOffer> {};
            if (reply->status != status_ok)
                return Error(failure::bad_status);
            // An oversized body gets its own error; the cap is the manifest_limit_bytes that fetch
            // sets on each request.
            if (reply->body.outcome == BodyOutcome::TooLarge)
                return Error(failure::too_large);
            if (reply->body.outcome != BodyOutcome::Complete)
                return Error(failure::body_failed);
            auto const& bytes = reply->body.bytes;
            auto read = read_update_manifest(bytes.view());
            if (!read)
                return read.error();
            // Without a comparator, no offer is ever made and every check reports no update.
            if (!m_options.comparator || !m_options.comparator(m_current, read->version))
                return std::optional<UpdateOffer> {};
            auto& manifest = read->manifest;
            // The offer carries the configured public key, the per-request limit and the client
            // configurator alongside the fields read from the manifest.
            return std::optional<UpdateOffer>(
                UpdateOffer { std::move(manifest.version), std::move(manifest.notes), std::move(manifest.url),
                    std::move(manifest.signature), m_public_key, m_options.request_limit, m_options.configure_client });
        }

    private:
        Result<HttpReply> fetch(Clock::time_point deadline)
        {
            return send_following_redirects(
                m_client, m_policy, m_endpoint, deadline, [this](Url const& url, auto left) {
                    HttpRequest request(HttpMethod::Get, url);
                    request.headers = { { "Accept", "application/json" }, { "User-Agent", updater_user_agent } };
                    // Each request waits no longer than the time left or request_limit, whichever
                    // is less; for example, 3 s left with a 10 s limit gives 3 s.
                    request.timeout = std::min(left, m_options.request_limit);
                    request.reply_body_limit = manifest_limit_bytes;
                    return request;
                });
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
    // An endpoint that cannot be parsed fails with the same text as one that is not https.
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
