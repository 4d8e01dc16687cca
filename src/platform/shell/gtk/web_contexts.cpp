/*
 * Builds one WebKit context per data folder, with data and cache folders under it, routed through
 * a test proxy in test-network builds. Each context registers the application's scheme as secure
 * and CORS-enabled and sends its requests to serve(). A request's URI and path are copied on the
 * main thread and the request is retained. answer_scheme_request then runs on the worker pool, and
 * the result is posted through the runtime so that finish() builds the WebKit response. Contexts
 * stay cached by folder until release_all().
 */
#include "platform/shell/gtk/web_contexts.h"

#include "common/app_origin.h"
#include "common/startup_trace.h"
#include "platform/shell/runtime.h"

#include <libsoup/soup.h>

#ifdef KAVRION_TEST_NETWORK
#include <cstdlib>
#include <string>
#endif

namespace kavrion::shell {

namespace {

    // Passed as the thread count of the pool that answers scheme requests.
    constexpr std::size_t max_server_threads = 4;

    // The body moves into the stream without a copy: the stream's bytes own it from here on.
    GBytesPtr take_body(std::string body)
    {
        // The heap string is deleted by the free function once the last reference to the bytes
        // goes, so data() stays valid for as long as the stream reads it.
        auto* owned = new std::string(std::move(body));
        return GBytesPtr(g_bytes_new_with_free_func(
            owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, owned));
    }

    // Runs where the runtime delivers the closure posted by serve(), after a worker has built
    // answer; the body moves into the response's stream without a copy.
    void finish(WebKitURISchemeRequest* request, SchemeResponse answer)
    {
        // The size is read before the body is moved out, since answer.body is left moved-from
        // afterwards.
        auto const size = static_cast<gint64>(answer.body.size());
        auto bytes = take_body(std::move(answer.body));
        auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
        auto response = adopt(webkit_uri_scheme_response_new(stream.get(), size));
        webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
        // An empty content type leaves the response's content type unset.
        if (!answer.content_type.empty())
            webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        // Each pair is appended, so a repeated name gives repeated headers rather than one
        // replacing another.
        for (auto const& [name, value] : answer.headers)
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes the headers
        webkit_uri_scheme_request_finish_with_response(request, response.get());
    }

#ifdef KAVRION_TEST_NETWORK
    // Test builds only: with KAVRION_TEST_PROXY_PORT and KAVRION_TEST_SERVER_CERT set, pages are
    // fetched through the test service's proxy on loopback, and its server certificate is taken
    // for each host name it names (the engine takes certificates per host, not a CA). Addresses,
    // and with them every origin rule, stay as they are. A normal build has neither.
    void use_test_network(WebKitWebContext* context)
    {
        char const* port = std::getenv("KAVRION_TEST_PROXY_PORT");
        char const* certificate_file = std::getenv("KAVRION_TEST_SERVER_CERT");
        // Both variables must be set; with either missing the context keeps its default network
        // settings.
        if (!port || !certificate_file)
            return;
        std::string const proxy = std::string("http://127.0.0.1:") + port;
        WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
        webkit_website_data_manager_set_network_proxy_settings(
            webkit_web_context_get_website_data_manager(context), WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
        webkit_network_proxy_settings_free(settings);

        // A certificate that fails to load is null, and then no host is allowed.
        auto certificate = adopt(g_tls_certificate_new_from_file(certificate_file, nullptr));
        // The names come as GBytes without a terminator, hence the sized std::string below; the
        // array is unreffed after the loop.
        GPtrArray* names = certificate ? g_tls_certificate_get_dns_names(certificate.get()) : nullptr;
        for (guint i = 0; names && i < names->len; ++i) {
            gsize size = 0;
            auto const* data
                = static_cast<char const*>(g_bytes_get_data(static_cast<GBytes*>(g_ptr_array_index(names, i)), &size));
            std::string const host(data ? data : "", size);
            webkit_web_context_allow_tls_certificate_for_host(context, certificate.get(), host.c_str());
        }
        if (names)
            g_ptr_array_unref(names);
    }
#endif

}

GObjectPtr<WebKitWebContext> context_for_data_folder(files::Files& files, std::filesystem::path const& folder)
{
    // For folder /x the engine gets /x/data and /x/cache.
    auto data = (folder / "data").string();
    auto cache = (folder / "cache").string();
    // Cookies and storage live here: the folders are made private before the engine would make them
    // readable by everyone. Should that fail, the engine still tries on its own.
    (void)files.make_folders(data);
    (void)files.make_folders(cache);
    auto manager = adopt(webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    auto context = adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
#ifdef KAVRION_TEST_NETWORK
    use_test_network(context.get());
#endif
    return context;
}

// The pool is named for the assets it serves and sized by max_server_threads.
WebContexts::WebContexts(Runtime& runtime, SchemeHandler serve, files::Files& files)
    : m_runtime(runtime)
    , m_serve(std::move(serve))
    , m_files(files)
    , m_servers("kavrion-assets", max_server_threads)
{
}

WebKitWebContext* WebContexts::for_folder(std::filesystem::path const& folder)
{
    // A folder already seen gets its existing context back, so the scheme is registered once per
    // context and no folder gets a second context.
    if (auto found = m_contexts.find(folder); found != m_contexts.end())
        return found->second.get();

    auto context = context_for_data_folder(m_files, folder);
    std::string const scheme(app_scheme);
    // this is the user data with no destroy notify, so the WebContexts must outlive every request
    // the context sends to on_request.
    webkit_web_context_register_uri_scheme(context.get(), scheme.c_str(), &WebContexts::on_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
    // Both registrations are made on this context's own security manager, so each new folder's
    // context needs them anew.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    // Connected only while startup tracing is on, to mark when the context's web process is set
    // up.
    if (startup_trace::enabled()) {
        g_signal_connect(context.get(), "initialize-web-extensions",
            G_CALLBACK(+[](WebKitWebContext*, gpointer) { startup_trace::mark(startup_trace::Phase::WebProcess); }),
            nullptr);
    }

    // The raw pointer is taken before the move empties context; the map keeps the reference.
    WebKitWebContext* raw = context.get();
    m_contexts.emplace(folder, std::move(context));
    return raw;
}

void WebContexts::on_request(WebKitURISchemeRequest* request, gpointer self)
{
    static_cast<WebContexts*>(self)->serve(request);
}

void WebContexts::serve(WebKitURISchemeRequest* request)
{
    // URI and path are copied into strings here, before the task leaves this thread.
    std::string uri = webkit_uri_scheme_request_get_uri(request);
    std::string path = webkit_uri_scheme_request_get_path(request);
    startup_trace::mark(startup_trace::Phase::Request, path);
    // The reference keeps the request alive until finish() runs; the task and the posted closure
    // share it, and GObjectUnref drops it after both are gone.
    auto held = retain(request);
    m_servers.submit([this, uri = std::move(uri), path = std::move(path),
                         held = std::shared_ptr<WebKitURISchemeRequest>(held.release(), GObjectUnref())]() {
        // The response is built on a worker; the shared_ptr lets the posted closure carry it
        // without copying the body.
        auto answer = std::make_shared<SchemeResponse>(answer_scheme_request(m_serve, uri, path));
        m_runtime.post([held, answer] { finish(held.get(), std::move(*answer)); });
    });
}

}
