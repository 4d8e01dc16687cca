#include "platform/shell/single_instance.h"

#include "platform/shell/instance_place.h"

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

    // Between attempts to reach an instance that is starting or ending, within the deadline.
    constexpr std::chrono::milliseconds retry_pause { 20 };

    UniqueFd unix_socket() { return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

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
        Delivered, // and acknowledged
        Gone, // nobody listens: the instance is starting or ending
        NoAnswer,
        Foreign, // another user listens at the name
    };

    void set_time_limit(int fd, int option, std::chrono::milliseconds deadline)
    {
        timeval const limit { static_cast<time_t>(deadline.count() / 1000),
            static_cast<suseconds_t>(deadline.count() % 1000 * 1000) };
        ::setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
    }

    // The instance answers one byte once it has taken the message; a connection closed without it
    // (an instance too busy to take it, or one that ended) delivered nothing.
    bool acknowledged(int fd)
    {
        char answer = 0;
        for (;;) {
            ssize_t const count = ::recv(fd, &answer, 1, 0);
            if (count < 0 && errno == EINTR)
                continue;
            return count == 1 && answer == instance_acknowledgement;
        }
    }

    HandOver hand_over(
        SocketAddress const& address, std::string_view message, uid_t user, std::chrono::milliseconds deadline)
    {
        UniqueFd const socket = unix_socket();
        if (!socket.is_open())
            return HandOver::NoAnswer;
        // The send time-out bounds the connect as well: a listener whose queue is full is waited for
        // no longer than the deadline.
        set_time_limit(socket.get(), SO_SNDTIMEO, deadline);
        set_time_limit(socket.get(), SO_RCVTIMEO, deadline);
        if (::connect(socket.get(), address.get(), address.length) != 0)
            return errno == ECONNREFUSED || errno == ENOENT ? HandOver::Gone : HandOver::NoAnswer;
        // Nothing, not even the arguments' count, goes to a listener of another user.
        if (peer_user(socket.get()) != user)
            return HandOver::Foreign;
        if (!send_all(socket.get(), message) || ::shutdown(socket.get(), SHUT_WR) != 0)
            return HandOver::NoAnswer;
        return acknowledged(socket.get()) ? HandOver::Delivered : HandOver::NoAnswer;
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
    auto const place = instance_place(socket_name(name, user), settings.runtime_folder, user);
    if (!place)
        return place.error();
    std::string const message = encode_instance_message(arguments);
    // The instance that held the place may end, or one may be starting, between our try and our
    // connect: both are tried again until the deadline.
    auto const end = Clock::now() + settings.deadline;
    for (;;) {
        auto listener = listen_at(*place, listen_backlog);
        if (!listener)
            return listener.error();
        if (*listener) {
            int stop[2];
            if (::pipe2(stop, O_CLOEXEC) != 0)
                return Error(std::string("single instance: ") + std::strerror(errno));
            return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(**listener), place->socket_file,
                UniqueFd(stop[0]), UniqueFd(stop[1]), std::move(receiver), user, settings.deadline));
        }
        switch (hand_over(place->address, message, user, settings.deadline)) {
        case HandOver::Delivered:
            return std::unique_ptr<SingleInstance>();
        case HandOver::Foreign:
            return Error(foreign_listener_text);
        case HandOver::NoAnswer:
            return Error(no_answer_text);
        case HandOver::Gone:
            break;
        }
        if (Clock::now() >= end)
            return Error(no_answer_text);
        std::this_thread::sleep_for(retry_pause);
    }
}

SingleInstance::SingleInstance(InstanceListener listener, std::filesystem::path socket_file, UniqueFd stop_reader,
    UniqueFd stop_writer, Receiver receiver, uid_t user, std::chrono::milliseconds deadline)
    : m_lock(std::move(listener.lock))
    , m_socket(std::move(listener.socket))
    , m_socket_file(std::move(socket_file))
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
    // Still ours: the lock kept any other instance from taking the place meanwhile.
    if (!m_socket_file.empty())
        ::unlink(m_socket_file.c_str());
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
        // The sender's end: a complete message, taken and then acknowledged. A failed read delivers
        // nothing.
        if (count == 0) {
            m_receiver(decode_instance_message(connection.bytes));
            (void)::send(connection.fd.get(), &instance_acknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        return false;
    }
}

}
