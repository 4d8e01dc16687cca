/*
 * Sends one HTTPS request on its own libcurl handle and returns either the reply or a transport
 * failure. send turns the request into header lines and options, then hands the transfer to a
 * CurlExchange whose reception gathers status, headers and a bounded body. Once curl_easy_perform
 * returns, the reply is built from that reception. Header lines are wiped before their lists are
 * freed, and redirects are not followed. A test build can send every connection to a loopback
 * service trusted through its own CA file.
 */
#include "native_transport/https_client.h"

#include "native_transport/curl_exchange.h"
#include "native_transport/curl_library.h"
#include "site/app_identity.h"

#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <string.h> // explicit_bzero

namespace kavrion::native_transport {

namespace {

    // Built once, at static initialisation, from the version text.
    std::string const user_agent = "KavrionDesktop/" + std::string(site::version_text);

    struct EasyDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

    // The lines may hold the session cookie: wiped before the list is freed.
    struct HeaderListDeleter {
        void operator()(curl_slist* list) const
        {
            for (auto* node = list; node; node = node->next)
                ::explicit_bzero(node->data, std::strlen(node->data));
            curl_slist_free_all(list);
        }
    };
    using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

    bool append_line(HeaderList& list, std::string line)
    {
        // The list receives its own copy of the line, so the local copy is wiped at once, whether
        // or not the append succeeded.
        curl_slist* const grown = curl_slist_append(list.get(), line.c_str());
        wipe(line);
        if (!grown)
            return false;
        // Release comes before reset because grown is usually the same head, and reset would
        // otherwise free the list it is given.
        static_cast<void>(list.release());
        list.reset(grown);
        return true;
    }

    bool is_header_name(std::string_view name)
    {
        // A space, tab or colon would end or split the name on the wire.
        return !name.empty() && is_header_text(name) && name.find_first_of(" \t:") == std::string_view::npos;
    }

    // The request's headers, and an empty line for each header the library would otherwise add
    // by itself. Fails for a header that would not read back as the same header.
    std::optional<HeaderList> header_lines(HttpRequest const& request)
    {
        HeaderList list;
        for (auto const& header : request.headers) {
            if (!is_header_name(header.name) || !is_header_text(header.value))
                return std::nullopt;
            // "Name;" is how the library is told to send a header whose value is empty.
            std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            if (!append_line(list, std::move(line)))
                return std::nullopt;
        }
        // An empty "Name:" line removes the header libcurl would add by itself. For example, a
        // POST without Content-Type then sends none instead of libcurl's form type.
        for (std::string_view const own : { "Accept", "Content-Type", "Expect" }) {
            if (!first_header(request.headers, own) && !append_line(list, std::string(own) + ":"))
                return std::nullopt;
        }
        return list;
    }

    void set_request_options(CURL* handle, HttpRequest const& request, std::string const& url)
    {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        // Only https may be used by this handle.
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        // Timeouts then work without signals, which suits transfers on worker threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, user_agent.c_str());
        // Proxy CONNECT reply headers stay out of the header callback, so the reception sees only
        // the server's reply.
        curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        if (request.method == HttpMethod::Post) {
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // The body is pointed to, not copied, so the request must live through
            // curl_easy_perform, which it does inside send.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        } else {
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        }
    }

    void set_client_options(CURL* handle, HttpsClientSettings const& settings, HttpRequest const& request)
    {
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connect_timeout.count()));
        // A request's own timeout replaces the client's overall one; the connect timeout always
        // comes from the settings.
        auto const overall = request.timeout.value_or(settings.overall_timeout);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(overall.count()));
        // The server's certificate and its host name are both verified.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    }

#ifdef KAVRION_TEST_NETWORK
    void set_test_network_options(CURL* handle, HttpsClientSettings const& settings, HeaderList& connect_to)
    {
        if (!settings.test_network)
            return;
        curl_easy_setopt(handle, CURLOPT_CAINFO, settings.test_network->ca_file.c_str());
        // Clearing the CA path leaves only ca_file as the trusted set.
        curl_easy_setopt(handle, CURLOPT_CAPATH, static_cast<char const*>(nullptr));
        // Proxies are bypassed so that the connect-to mapping decides every connection.
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
        // Any host and port go to the test service on loopback.
        if (append_line(connect_to, "::127.0.0.1:" + std::to_string(settings.test_network->port)))
            curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connect_to.get());
    }
#endif

    SendResult reply_of(CurlExchange& exchange, CURLcode code, HttpRequest const& request)
    {
        auto& reception = exchange.reception;
        // Without a complete, accepted header block there is no reply, only a failure named by the
        // curl code.
        if (!reception.headers_complete() || reception.headers_refused())
            return code == CURLE_OPERATION_TIMEDOUT ? TransportFailure::TimedOut : TransportFailure::Unreachable;
        if (code != CURLE_OK)
            reception.body_failed();
        Url url = request.url;
        char* effective = nullptr;
        // The URL libcurl reports is used when it parses; otherwise the request's URL stands.
        if (curl_easy_getinfo(exchange.handle, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
            if (auto parsed = parse_url(effective))
                url = std::move(parsed).value();
        }
        return HttpReply {
            .status = reception.status(),
            .url = std::move(url),
            .headers = reception.take_headers(),
            .content_length = declared_length(exchange.handle),
            .body = reception.take_body(),
        };
    }

}

#ifdef KAVRION_TEST_NETWORK
std::optional<TestNetwork> test_network_from_environment()
{
    char const* ca_file = std::getenv("KAVRION_TEST_CA_FILE");
    char const* port = std::getenv("KAVRION_TEST_SERVICE_PORT");
    if (!ca_file || !port)
        return std::nullopt;
    // Text that is not a number gives 0 and is rejected; "80abc" reads as 80.
    long const number = std::strtol(port, nullptr, 10);
    if (number <= 0 || number > 65535)
        return std::nullopt;
    return TestNetwork { ca_file, static_cast<std::uint16_t>(number) };
}
#endif

std::optional<HttpsClient> HttpsClient::create(HttpsClientSettings settings)
{
    // Creation fails only when libcurl could not be started.
    if (!initialise_curl())
        return std::nullopt;
    return HttpsClient(std::move(settings));
}

HttpsClient::HttpsClient(HttpsClientSettings settings)
    : m_settings(std::move(settings))
{
}

SendResult HttpsClient::send(HttpRequest const& request) const
{
    // Other schemes are refused before any handle is made.
    if (request.url.scheme() != "https")
        return TransportFailure::Unreachable;
    auto headers = header_lines(request);
#ifdef KAVRION_TEST_NETWORK
    HeaderList connect_to; // outlives the handle that points to it
#endif
    // A handle of its own per request: no connection is reused, so the library never sends a
    // request again on a fresh connection after a reused one died.
    EasyHandle handle(curl_easy_init());
    // The header lines and the handle are checked together; either failing gives Unreachable
    // without a transfer.
    if (!headers || !handle)
        return TransportFailure::Unreachable;

    std::string const url = request.url.href();
    // The exchange lives in this frame through curl_easy_perform, as receive_into requires.
    CurlExchange exchange { handle.get(), ReplyReception(request.reply_body_limit), request.on_body_piece };
    set_request_options(handle.get(), request, url);
    set_client_options(handle.get(), m_settings, request);
#ifdef KAVRION_TEST_NETWORK
    set_test_network_options(handle.get(), m_settings, connect_to);
#endif
    // The header list was declared before the handle, so it is destroyed after the handle and
    // outlives the transfer.
    curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers->get());
    receive_into(exchange);

    CURLcode const code = curl_easy_perform(handle.get());
    // reply_of reads information from the handle, so it must run before the handle is cleaned up
    // at return.
    return reply_of(exchange, code, request);
}

}
