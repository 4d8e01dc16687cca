#include "platform/shell/gtk/child_view_contexts.h"

#include "platform/shell/gtk/gtk_downloads.h"
#include "platform/shell/gtk/web_contexts.h"

#ifdef KAVRION_TEST_NETWORK
#include <cstdlib>
#include <string>
#endif

namespace kavrion::shell {

namespace {

#ifdef KAVRION_TEST_NETWORK
    // Test builds only: with KAVRION_TEST_PROXY_PORT and KAVRION_TEST_SERVER_CERT set, pages are
    // fetched through the test service's proxy on loopback, and its server certificate is taken
    // for each host name it names (the engine takes certificates per host, not a CA). Addresses,
    // and with them every origin rule, stay as they are. A normal build has neither.
    void use_test_network(WebKitWebContext* context)
    {
        char const* port = std::getenv("KAVRION_TEST_PROXY_PORT");
        char const* certificate_file = std::getenv("KAVRION_TEST_SERVER_CERT");
        if (!port || !certificate_file)
            return;
        std::string const proxy = std::string("http://127.0.0.1:") + port;
        WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
        webkit_website_data_manager_set_network_proxy_settings(
            webkit_web_context_get_website_data_manager(context), WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
        webkit_network_proxy_settings_free(settings);

        auto certificate = adopt(g_tls_certificate_new_from_file(certificate_file, nullptr));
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

WebKitWebContext* ChildViewContexts::for_folder(std::filesystem::path const& folder)
{
    if (auto found = m_contexts.find(folder); found != m_contexts.end())
        return found->second.get();
    auto context = context_for_data_folder(folder);
    save_downloads_of(context.get());
#ifdef KAVRION_TEST_NETWORK
    use_test_network(context.get());
#endif
    WebKitWebContext* raw = context.get();
    m_contexts.emplace(folder, std::move(context));
    return raw;
}

}
