#include "platform/shell/single_instance.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kavrion::shell {

namespace {

    using Clock = std::chrono::steady_clock;

    // More launches at once than anyone makes; beyond it a new connection is closed at once.
    constexpr std::size_t max_open_connections = 16;
    constexpr int listen_backlog = 16;

    constexpr std::string_view no_answer_text = "single instance: the running instance does not answer";
    constexpr std::string_view foreign_listener_text = "single instance: the instance name is held by another user";

    UniqueFd unix_socket(int flags = 0) { return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0)); }

    struct Address {
        sockaddr_un address {};
        socklen_t length = 0;

        sockaddr const* get() const { return reinterpret_cast<sockaddr const*>(&address); }
    };

    // A leading NUL puts the name in the abstract namespace: nothing on disk, gone with the process.
    Address abstract_address(std::string const& name)
    {
        Address result;
        result.address.sun_family = AF_UNIX;
        std::size_t const length = std::min(name.size(), sizeof result.address.sun_path - 1);
        std::memcpy(result.address.sun_path + 1, name.data(), length);
        result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
        return result;
    }

    std::optional<uid_t> peer_user(int fd)
    {
        ucred peer {};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
            return std::nullopt;
        return peer.uid;
    }

    // With the socket's send time-out set, a send that cannot go on fails instead of waiting.
    bool send_all(int fd, std::string_view bytes)
    {
        while (!bytes.empty()) {
            ssize_t const count = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return true;
    }

    enum class HandOver : std::uint8_t {
        Delivered,
        Gone, // nobody listens any more: the name may be free now
        NoAnswer,
        Foreign, // another user listens at the name
    };

    HandOver hand_over(Address const& address, std::string_view message, uid_t user, std::chrono::milliseconds deadline)
    {
        UniqueFd const socket = unix_socket();
        if (!socket.is_open())
            return HandOver::NoAnswer;
        // The send time-out bounds the connect as well: a listener whose queue is full is waited for
        // no longer than the deadline.
        timeval const limit { static_cast<time_t>(deadline.count() / 1000),
            static_cast<suseconds_t>(deadline.count() % 1000 * 1000) };
        ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (::connect(socket.get(), address.get(), address.length) != 0)
            return errno == ECONNREFUSED ? HandOver::Gone : HandOver::NoAnswer;
        // Nothing, not even the arguments' count, goes to a listener of another user.
        if (peer_user(socket.get()) != user)
            return HandOver::Foreign;
        return send_all(socket.get(), message) ? HandOver::Delivered : HandOver::NoAnswer;
    }

}

struct SingleInstance::Connection {
    UniqueFd fd;
    std::string bytes;
    Clock::time_point deadline;
};

std::string SingleInstance::socket_name(std::string const& name, uid_t user)
{
    return name + ".instance." + std::to_string(user);
}

Result<std::unique_ptr<SingleInstance>> SingleInstance::claim(
    std::string const& name, std::vector<std::string> const& arguments, Receiver receiver, Settings settings)
{
    uid_t const user = settings.user.value_or(::getuid());
    Address const address = abstract_address(socket_name(name, user));
    std::string const message = encode_instance_message(arguments);
    // Two tries: the instance that held the name may end between our bind and our connect.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UniqueFd socket = unix_socket(SOCK_NONBLOCK);
        if (!socket.is_open())
            return Error(std::string("single instance: ") + std::strerror(errno));
        if (::bind(socket.get(), address.get(), address.length) == 0 && ::listen(socket.get(), listen_backlog) == 0) {
            int stop[2];
            if (::pipe2(stop, O_CLOEXEC) != 0)
                return Error(std::string("single instance: ") + std::strerror(errno));
            return std::unique_ptr<SingleInstance>(new SingleInstance(
                std::move(socket), UniqueFd(stop[0]), UniqueFd(stop[1]), std::move(receiver), user, settings.deadline));
        }
        if (errno != EADDRINUSE)
            return Error(std::string("single instance: ") + std::strerror(errno));
        switch (hand_over(address, message, user, settings.deadline)) {
        case HandOver::Delivered:
            return std::unique_ptr<SingleInstance>();
        case HandOver::Foreign:
            return Error(std::string(foreign_listener_text));
        case HandOver::NoAnswer:
            return Error(std::string(no_answer_text));
        case HandOver::Gone:
            break;
        }
    }
    return Error(std::string(no_answer_text));
}

SingleInstance::SingleInstance(UniqueFd socket, UniqueFd stop_reader, UniqueFd stop_writer, Receiver receiver,
    uid_t user, std::chrono::milliseconds deadline)
    : m_socket(std::move(socket))
    , m_stop_reader(std::move(stop_reader))
    , m_stop_writer(std::move(stop_writer))
    , m_receiver(std::move(receiver))
    , m_user(user)
    , m_deadline(deadline)
{
    m_thread = std::thread([this] { serve(); });
}

SingleInstance::~SingleInstance()
{
    char const stop = 0;
    while (::write(m_stop_writer.get(), &stop, 1) < 0 && errno == EINTR) { }
    m_thread.join();
}

// One thread serves every connection at once, each within its deadline: a client that stalls is cut
// off when its time is up and never delays another.
void SingleInstance::serve()
{
    std::vector<Connection> open;
    for (;;) {
        std::vector<pollfd> watched { { m_stop_reader.get(), POLLIN, 0 }, { m_socket.get(), POLLIN, 0 } };
        int timeout = -1; // milliseconds to the nearest deadline
        auto const now = Clock::now();
        for (auto const& connection : open) {
            watched.push_back({ connection.fd.get(), POLLIN, 0 });
            auto const left = std::max<long long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(connection.deadline - now).count());
            timeout = static_cast<int>(timeout < 0 ? left : std::min<long long>(timeout, left));
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
            break;
        if (watched[0].revents != 0)
            break;

        auto const after = Clock::now();
        for (std::size_t i = 0; i < open.size(); ++i) {
            bool const done = (watched[i + 2].revents != 0 && !read_from(open[i])) || after >= open[i].deadline;
            if (done)
                open[i].fd.reset();
        }
        std::erase_if(open, [](Connection const& connection) { return !connection.fd.is_open(); });
        if (watched[1].revents != 0)
            accept_waiting(open);
    }
}

void SingleInstance::accept_waiting(std::vector<Connection>& open)
{
    for (;;) {
        UniqueFd fd(::accept4(m_socket.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd.is_open()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // nothing more waiting, or the socket is failing: the next turn sees
        }
        // Only launches of this instance's own user are listened to.
        if (peer_user(fd.get()) != m_user || open.size() >= max_open_connections)
            continue;
        open.push_back({ std::move(fd), {}, Clock::now() + m_deadline });
    }
}

bool SingleInstance::read_from(Connection& connection)
{
    char buffer[4096];
    for (;;) {
        ssize_t const count = ::recv(connection.fd.get(), buffer, sizeof buffer, 0);
        if (count > 0) {
            connection.bytes.append(buffer, static_cast<std::size_t>(count));
            if (connection.bytes.size() > max_instance_message_bytes)
                return false; // more than any launch sends
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        // The sender's end: a complete message. A failed read delivers nothing.
        if (count == 0)
            m_receiver(decode_instance_message(connection.bytes));
        return false;
    }
}

}
