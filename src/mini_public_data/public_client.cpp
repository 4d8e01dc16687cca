/*
 * Performs single HTTPS GETs through libcurl's multi interface so that a cancel watcher can
 * interrupt a running transfer. get configures an easy handle and adds it to the multi handle held
 * by a Transfer. run then drives the transfer, polling with a timeout and woken early by
 * curl_multi_wakeup when the watcher is raised. The exchange's ReplyReception collects headers and
 * body up to the body limit, and get maps the outcome to a NoReply or an HttpReply. The unique_ptr
 * deleters free handles and header lists on every return path.
 */
#include "mini_public_data/public_client.h"

#include "mini_public_data/service_hosts.h"
#include "native_transport/curl_exchange.h"
#include "native_transport/curl_library.h"
#include "native_transport/https_client.h"
#include "site/app_identity.h"

#include <curl/curl.h>

namespace kavrion::mini_public_data {

namespace {

    using native_transport::CurlExchange;
    using native_transport::HttpReply;
    using native_transport::ReplyReception;

    // Long enough that a poll without news costs nothing; a cancel wakes it at once.
    constexpr int poll_timeout_ms = 1000;

    struct EasyDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    struct MultiDeleter {
        void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
    using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
    using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

    bool append(HeaderList& list, std::string const& line)
    {
        // On failure, curl_slist_append returns null and leaves the old list untouched, so the
        // list keeps its ownership and nothing leaks.
        curl_slist* const grown = curl_slist_append(list.get(), line.c_str());
        if (!grown)
            return false;
        // With a non-empty list, curl_slist_append returns the same head pointer. Calling reset
        // without release first would free the list that is being installed.
        static_cast<void>(list.release());
        list.reset(grown);
        return true;
    }

    // One easy handle in one multi handle; the easy one leaves the multi one before either goes.
    struct Transfer {
        // multi is declared before easy, so easy is cleaned up first. The destructor body runs
        // before either member is destroyed, so the removal sees both handles alive.
        MultiHandle multi { curl_multi_init() };
        EasyHandle easy { curl_easy_init() };
        // Set only after curl_multi_add_handle succeeds, so the destructor never removes a handle
        // that was never added.
        bool added = false;

        ~Transfer()
        {
            if (added)
                curl_multi_remove_handle(multi.get(), easy.get());
        }
    };

    // Runs the transfer until it ends or the watcher completes; the transfer's code, or nothing
    // when cancelled.
    std::optional<CURLcode> run(Transfer& transfer, tasks::ChangeCounter::Watcher const& cancel)
    {
        CURLM* const multi = transfer.multi.get();
        // While waker is held, a raise of the watcher calls curl_multi_wakeup, so curl_multi_poll
        // returns before its 1000 ms timeout.
        auto const waker = cancel.on_raise([multi] { curl_multi_wakeup(multi); });
        for (;;) {
            // Checked at the start of every round, so a cancel seen after any wakeup returns
            // nothing. Cleaning up the half-done transfer is left to Transfer's destructor.
            if (cancel.completed())
                return std::nullopt;
            int running = 0;
            // A failure of the multi interface itself is reported as CURLE_FAILED_INIT, the same
            // code as an end without a done message.
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (running == 0)
                break;
            if (curl_multi_poll(multi, nullptr, 0, poll_timeout_ms, nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
        }
        int left = 0;
        // With one easy handle, the first CURLMSG_DONE message carries that transfer's own result
        // code.
        while (CURLMsg const* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE)
                return message->data.result;
        }
        return CURLE_FAILED_INIT;
    }

}

// The constructor is private, so create is the only way to get a client. It gives null when the
// global curl set-up fails.
std::shared_ptr<PublicClient const> PublicClient::create(PublicClientSettings settings)
{
    if (!native_transport::initialise_curl())
        return nullptr;
    return std::shared_ptr<PublicClient const>(new PublicClient(settings));
}

PublicClient::PublicClient(PublicClientSettings settings)
    : m_settings(settings)
    , m_user_agent("KavrionDesktop/" + std::string(site::version_text) + " Mini (+" + secondary_site_origin() + ")")
{
}

GetResult PublicClient::get(Url const& url, std::string_view accept, std::uint64_t body_limit,
    tasks::ChangeCounter::Watcher const& cancel) const
{
    // Any scheme but https is refused before a handle is made; CURLOPT_PROTOCOLS_STR below also
    // limits libcurl to https.
    if (url.scheme() != "https")
        return NoReply::Unreachable;
    Transfer transfer;
    HeaderList headers;
    HeaderList connect_to; // outlives the handle that points to it
    CURL* const easy = transfer.easy.get();
    if (!transfer.multi || !easy || !append(headers, "Accept: " + std::string(accept)))
        return NoReply::Unreachable;

    std::string const href = url.href();
    // The reception is limited to body_limit; receive_into below hooks the exchange up to the
    // handle before the handle joins the multi handle.
    CurlExchange exchange { easy, ReplyReception(body_limit) };
    curl_easy_setopt(easy, CURLOPT_URL, href.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Redirects are not followed: a 3xx comes back as an HttpReply with its own status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which matters when get runs off the main
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, m_user_agent.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    // With the default settings these are 5000 ms to connect and 12000 ms for the whole transfer.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_settings.connect_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_settings.overall_timeout.count()));
    // The peer certificate must verify, and with 2 its name must match the host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    native_transport::receive_into(exchange);
#ifdef KAVRION_TEST_NETWORK
    if (auto const network = native_transport::test_network_from_environment()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, network->ca_file.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char const*>(nullptr));
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        // Any host and port go to the test service on loopback; the URL keeps its port.
        if (append(connect_to, "::127.0.0.1:" + std::to_string(network->port)))
            curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connect_to.get());
    }
#endif
    if (curl_multi_add_handle(transfer.multi.get(), easy) != CURLM_OK)
        return NoReply::Unreachable;
    transfer.added = true;

    auto const code = run(transfer, cancel);
    // A cancel answers Cancelled even when headers had already arrived.
    if (!code)
        return NoReply::Cancelled;
    auto& reception = exchange.reception;
    // Without complete headers, or with headers the reception refused, the result is Unreachable
    // whatever the transfer code is.
    if (!reception.headers_complete() || reception.headers_refused())
        return NoReply::Unreachable;
    // The headers arrived but the transfer then failed, so the reply keeps its status and its body
    // is marked failed.
    if (*code != CURLE_OK)
        reception.body_failed();
    return HttpReply {
        .status = reception.status(),
        .url = url,
        .headers = reception.take_headers(),
        .content_length = native_transport::declared_length(easy),
        .body = reception.take_body(),
    };
}

}
