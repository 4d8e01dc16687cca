/*
 * Serves plain HTTP on port 80 of the loopback from one thread that polls the listening sockets
 * together with the read end of a stop pipe. Each accepted connection is read, recorded, answered
 * and closed before the next one is taken. Under m_mutex, the request line goes into m_requests
 * and a POST's body into m_posts; m_posted then wakes any test blocked in wait_for_post. The
 * serving thread ends only when the stop pipe becomes readable, which the destructor causes before
 * closing the sockets.
 */
#include "gui/loopback_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kavrion::testing {

namespace {

    constexpr std::uint16_t http_port = 80;

    // Returns a listening socket or -1. The constructor drops a -1, so a failure in one family
    // leaves the server on the other.
    int listen_on(int family, void const* address, socklen_t length)
    {
        int const fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int const yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (family == AF_INET6)
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        if (fd < 0 || ::bind(fd, static_cast<sockaddr const*>(address), length) != 0 || ::listen(fd, 16) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }

    // The request's head and, for a POST, the body its Content-Length announces.
    std::string read_request(int connection)
    {
        // A five-second receive timeout keeps a silent client from holding the single serving
        // thread. recv then fails, and what was read so far is returned.
        timeval const limit { 5, 0 };
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::string bytes;
        char buffer[4096];
        for (;;) {
            auto const head_end = bytes.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                // Content-Length counts only if it appears inside the head, matched
                // case-sensitively with one space. For example, a head ending at 100 with
                // "Content-Length: 12" waits for 116 bytes (100 + 4 + 12).
                auto const at = bytes.find("Content-Length: ");
                std::size_t const body
                    = at != std::string::npos && at < head_end ? std::stoul(bytes.substr(at + 16)) : 0;
                if (bytes.size() >= head_end + 4 + body)
                    return bytes;
            }
            ssize_t const count = ::recv(connection, buffer, sizeof buffer, 0);
            // On close or timeout the partial bytes are returned, so answer may see an incomplete
            // request.
            if (count <= 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
    }

    void send_text(int connection, std::string const& text)
    {
        for (std::size_t sent = 0; sent < text.size();) {
            // MSG_NOSIGNAL makes a peer that hung up an error return instead of SIGPIPE, and the
            // reply is then abandoned.
            ssize_t const count = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return;
            sent += static_cast<std::size_t>(count);
        }
    }

}

LoopbackServer::LoopbackServer(std::string page)
    : m_page(std::move(page))
{
    sockaddr_in v4 {};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(http_port);
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 v6 {};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(http_port);
    v6.sin6_addr = in6addr_loopback;
    // Both families are tried; listening() is true when at least one bound.
    for (int fd : { listen_on(AF_INET, &v4, sizeof v4), listen_on(AF_INET6, &v6, sizeof v6) }) {
        if (fd >= 0)
            m_sockets.push_back(fd);
    }
    // If the pipe cannot be made, no thread starts, and the destructor only closes the sockets.
    if (::pipe2(m_stop, O_CLOEXEC) == 0)
        m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    if (m_thread.joinable()) {
        // The byte's value is irrelevant: any readable data on m_stop[0] ends serve.
        char const stop = 0;
        (void)::write(m_stop[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : m_sockets)
        ::close(fd);
    for (int fd : m_stop) {
        if (fd >= 0)
            ::close(fd);
    }
}

void LoopbackServer::serve()
{
    // Slot 0 is the stop pipe, so the listening sockets start at index 1.
    std::vector<pollfd> watched { { m_stop[0], POLLIN, 0 } };
    for (int fd : m_sockets)
        watched.push_back({ fd, POLLIN, 0 });
    for (;;) {
        // A poll error, or any event on the pipe (data or hangup), ends the thread.
        if (::poll(watched.data(), watched.size(), -1) < 0 || watched[0].revents != 0)
            return;
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents == 0)
                continue;
            int const connection = ::accept4(watched[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                answer(connection);
                ::close(connection);
            }
        }
    }
}

void LoopbackServer::answer(int connection)
{
    std::string const request = read_request(connection);
    // The request line is "<method> <path> ...". Without two spaces, nothing is recorded and no
    // reply is sent.
    auto const first_space = request.find(' ');
    auto const second_space = request.find(' ', first_space + 1);
    if (first_space == std::string::npos || second_space == std::string::npos)
        return;
    std::string const method = request.substr(0, first_space);
    std::string const path = request.substr(first_space + 1, second_space - first_space - 1);
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(method + " " + path);
        if (method == "POST")
            m_posts.emplace_back(path, request.substr(request.find("\r\n\r\n") + 4));
    }
    // Notified after the lock is released, so woken waiters can take it at once.
    m_posted.notify_all();
    // Only GET / receives the page. Every other request gets 204 with an empty body.
    std::string const body = method == "GET" && path == "/" ? m_page : std::string();
    send_text(connection,
        std::string(body.empty() ? "HTTP/1.1 204 No Content\r\n" : "HTTP/1.1 200 OK\r\n")
            + "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size())
            + "\r\nConnection: close\r\n\r\n" + body);
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::optional<std::string> LoopbackServer::wait_for_post(std::string const& path, std::chrono::seconds limit)
{
    std::unique_lock lock(m_mutex);
    // Finds the first pair with this path, so a later POST to the same path never replaces the
    // body returned here.
    auto const found = [&] { return std::ranges::find(m_posts, path, &std::pair<std::string, std::string>::first); };
    // The predicate is rechecked after each notify. Returns nullopt if no such POST came within
    // limit.
    if (!m_posted.wait_for(lock, limit, [&] { return found() != m_posts.end(); }))
        return std::nullopt;
    return found()->second;
}

}
