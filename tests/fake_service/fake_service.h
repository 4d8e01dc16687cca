#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kavrion::testing {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// One scripted reply of the test service; header values and the body are bytes.
struct ScriptedReply {
    int status = 200;
    HeaderPairs headers; // in this order, repeated names included
    std::string body;
    std::optional<std::uint64_t> content_length; // declared; the body's own length when unset
    bool close_delimited = false; // no Content-Length: the connection closes after the body
    int delay_ms = 0; // before anything is sent
    int body_delay_ms = 0; // after the headers, before the body
    std::optional<std::size_t> close_after; // the connection breaks after this many body bytes
    bool hang_up = false; // the connection closes without any reply: the host seems unreachable
};

// A loopback port where nothing listens.
std::uint16_t unused_loopback_port();

// A reply that declares JSON.
ScriptedReply json_reply(int status, std::string body);

struct LoggedRequest {
    std::string method;
    std::string target; // path and query
    std::string host; // of the Host header, without port
    HeaderPairs headers;
    std::string body;

    // The first header of that name (any letter case).
    std::optional<std::string> header(std::string_view name) const;
};

// The test service (fake_service.py) of this test program, answering on 127.0.0.1 for the
// official host names over TLS with a throwaway CA. Started at the first use, it sets
// KAVRION_TEST_CA_FILE and KAVRION_TEST_SERVICE_PORT, which HTTPS clients built afterwards follow,
// and KAVRION_TEST_PROXY_PORT and KAVRION_TEST_SERVER_CERT, which web views of the workspaces made
// afterwards follow; it stops when the program ends.
class FakeService {
public:
    static FakeService& shared();

    FakeService(FakeService const&) = delete;
    FakeService& operator=(FakeService const&) = delete;
    ~FakeService();

    std::uint16_t port() const { return m_port; }
    std::string const& ca_file() const { return m_ca_file; }

    // The reply to method and path (without query) on host, or on every host when host is empty.
    void route(std::string_view method, std::string_view path, ScriptedReply const& reply, std::string_view host = {});
    // Every request received since the start or the last reset, in order of arrival.
    std::vector<LoggedRequest> requests();
    // Forgets the routes and the log.
    void reset();
    // Routes every reply of a sample data set folder (see data_set.py), on every host; only those of
    // the given paths when there are any.
    void load_data_set(std::string const& folder, std::vector<std::string> const& paths = {});

private:
    FakeService();
    nlohmann::json exchange(nlohmann::json const& command);
    nlohmann::json read_line();

    std::mutex m_mutex;
    pid_t m_pid = -1;
    int m_commands = -1;
    std::FILE* m_answers = nullptr;
    std::uint16_t m_port = 0;
    std::string m_ca_file;
};

}
