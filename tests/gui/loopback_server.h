#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kavrion::testing {

// A plain HTTP server on port 80 of the loopback, IPv4 and IPv6, for a test inside a network
// namespace of its own: every GET is answered with one page, every POST's body is kept by its path.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string page);
    LoopbackServer(LoopbackServer const&) = delete;
    LoopbackServer& operator=(LoopbackServer const&) = delete;
    ~LoopbackServer();

    bool listening() const { return !m_sockets.empty(); }
    std::vector<std::string> requests() const; // "<method> <path>", in order
    // The body of the first POST to the path, once it has come.
    std::optional<std::string> wait_for_post(std::string const& path, std::chrono::seconds limit);

private:
    void serve();
    void answer(int connection);

    std::string m_page;
    std::vector<int> m_sockets;
    int m_stop[2] = { -1, -1 };
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<std::string> m_requests;
    std::vector<std::pair<std::string, std::string>> m_posts;
    std::thread m_thread;
};

}
