#pragma once

#include "native_transport/http_message.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kavrion::native_transport {

enum class TransportFailure : std::uint8_t {
    TimedOut, // connecting or the whole exchange took too long
    Unreachable, // anything else before the reply's headers were complete
};

using SendResult = std::variant<HttpReply, TransportFailure>;

#ifdef KAVRION_TEST_NETWORK
// Test builds only: trust this CA file in place of the system's roots and connect every host
// name to 127.0.0.1 at this port. URLs, and with them every origin rule, stay as they are.
struct TestNetwork {
    std::string ca_file;
    std::uint16_t port = 0;
};

// From KAVRION_TEST_CA_FILE and KAVRION_TEST_SERVICE_PORT, when both are set.
std::optional<TestNetwork> test_network_from_environment();
#endif

struct HttpsClientSettings {
    std::chrono::milliseconds connect_timeout { 10'000 };
    std::chrono::milliseconds overall_timeout { 30'000 }; // a request may set its own
#ifdef KAVRION_TEST_NETWORK
    std::optional<TestNetwork> test_network = test_network_from_environment();
#endif
};

// The HTTPS client of the service's API: https only, redirects handed back and never followed,
// nothing ever sent twice, no cookie store and no headers of its own beyond the user agent,
// certificates and host names checked, the system's proxy settings, bodies as sent on the wire.
class HttpsClient {
public:
    // None when the HTTP library cannot be set up.
    static std::optional<HttpsClient> create(HttpsClientSettings settings = {});

    // Blocks the calling task until the reply's body has arrived, failed or reached the
    // request's limit.
    SendResult send(HttpRequest const& request) const;

private:
    explicit HttpsClient(HttpsClientSettings settings);

    HttpsClientSettings m_settings;
};

}
