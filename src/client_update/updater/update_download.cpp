/*
 * Fetches an offered update package over HTTPS under one deadline, following redirects only as the
 * offer's client hook allows. It keeps the bytes only when the minisign signature verifies against
 * the offer's key. Transfer problems and signature problems come back as distinct failures.
 */
#include "client_update/updater/update_download.h"

#include "client_update/updater/minisign.h"
#include "client_update/updater/request_chain.h"
#include "native_transport/https_client.h"

namespace kavrion::client_update::updater {

namespace {

    using namespace native_transport;

    bool is_success(std::uint16_t status) { return status >= 200 && status <= 299; }

}

DownloadResult download_update(UpdateOffer const& offer, ChunkCallback const& on_chunk, std::uint64_t limit)
{
    auto url = parse_url(offer.url);
    auto const client = HttpsClient::create();
    if (!url || !client)
        return DownloadFailure::Transfer;
    // The hook starts from a default policy, and without a hook that default follows no redirect.
    auto const policy = offer.configure_client ? offer.configure_client({}) : ClientPolicy {};
    // One deadline covers the whole chain, and each request's timeout is the time left, so
    // redirects share the offer's download limit.
    auto const deadline = std::chrono::steady_clock::now() + offer.download_limit;
    auto const reply
        = send_following_redirects(*client, policy, std::move(*url), deadline, [&](Url const& at, auto left) {
              HttpRequest request(HttpMethod::Get, at);
              request.headers = { { "Accept", "application/octet-stream" }, { "User-Agent", updater_user_agent } };
              request.timeout = left;
              // The same byte limit and chunk callback apply to every hop of the chain.
              request.reply_body_limit = limit;
              request.on_body_piece = on_chunk;
              return request;
          });
    // A 2xx reply whose body was cut off by the limit or left incomplete still fails as a
    // transfer.
    if (!reply || !is_success(reply->status) || reply->body.outcome != BodyOutcome::Complete)
        return DownloadFailure::Transfer;
    auto const bytes = reply->body.bytes.view();
    std::vector<std::uint8_t> package(bytes.begin(), bytes.end());
    if (!verify_minisign(offer.public_key, offer.signature, package))
        return DownloadFailure::Signature;
    return package;
}

}
