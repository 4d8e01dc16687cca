#include "platform/shell/single_instance.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kavrion::shell {

namespace {

    // Arguments travel as NUL-terminated texts; a sender that says more than this is cut off.
    constexpr std::size_t max_message_bytes = 64 * 1024;

    socklen_t abstract_address(std::string const& name, sockaddr_un& address)
    {
        std::memset(&address, 0, sizeof address);
        address.sun_family = AF_UNIX;
        // A leading NUL puts the name in the abstract namespace: nothing on disk, gone with the process.
        std::size_t const length = std::min(name.size(), sizeof address.sun_path - 1);
        std::memcpy(address.sun_path + 1, name.data(), length);
        return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    }

    int unix_socket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

    bool send_all(int fd, std::string const& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            sent += static_cast<std::size_t>(count);
        }
        return true;
    }

    bool hand_over(sockaddr_un const& address, socklen_t length, std::vector<std::string> const& arguments)
    {
        int fd = unix_socket();
        if (fd < 0)
            return false;
        std::string message;
        for (auto const& argument : arguments) {
            message += argument;
            message += '\0';
        }
        bool const delivered = ::connect(fd, reinterpret_cast<sockaddr const*>(&address), length) == 0
            && send_all(fd, message.substr(0, max_message_bytes));
        ::close(fd);
        return delivered;
    }

    bool is_same_user(int connection)
    {
        ucred peer {};
        socklen_t size = sizeof peer;
        return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
    }

    std::vector<std::string> read_arguments(int connection)
    {
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < max_message_bytes) {
            ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        std::vector<std::string> arguments;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }

}

std::string SingleInstance::socket_name(std::string const& name)
{
    return name + ".instance." + std::to_string(::getuid());
}

Result<std::unique_ptr<SingleInstance>> SingleInstance::claim(
    std::string const& name, std::vector<std::string> const& arguments, Receiver receiver)
{
    sockaddr_un address {};
    socklen_t const length = abstract_address(socket_name(name), address);
    // Two tries: the instance that held the name may end between our bind and our connect.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = unix_socket();
        if (fd < 0)
            return Error(std::string("single instance: ") + std::strerror(errno));
        if (::bind(fd, reinterpret_cast<sockaddr const*>(&address), length) == 0 && ::listen(fd, 8) == 0)
            return std::make_unique<SingleInstance>(fd, std::move(receiver));
        int const error = errno;
        ::close(fd);
        if (error != EADDRINUSE)
            return Error(std::string("single instance: ") + std::strerror(error));
        if (hand_over(address, length, arguments))
            return std::unique_ptr<SingleInstance>();
    }
    return Error(std::string("single instance: the running instance does not answer"));
}

SingleInstance::SingleInstance(int socket, Receiver receiver)
    : m_socket(socket)
    , m_receiver(std::move(receiver))
{
    m_thread = std::thread([this] { accept_loop(); });
}

SingleInstance::~SingleInstance()
{
    ::shutdown(m_socket, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_socket);
}

void SingleInstance::accept_loop()
{
    for (;;) {
        int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (is_same_user(connection))
            m_receiver(read_arguments(connection));
        ::close(connection);
    }
}

}
