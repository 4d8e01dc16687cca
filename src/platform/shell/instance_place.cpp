/*
 * Chooses where the single instance listens and binds a socket there. Without a runtime folder it
 * uses an abstract socket name. With one, it uses a socket file in that folder, guarded by a lock
 * file beside it. instance_place builds the address, then listen_at returns a listener, an empty
 * optional when another instance already holds the place, or an error.
 */
#include "platform/shell/instance_place.h"

#include "platform/files/file_lock.h"
#include "platform/files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion::shell {

namespace {

    constexpr char const* runtime_folder_variable = "XDG_RUNTIME_DIR";
    constexpr std::string_view lock_suffix = ".lock";
    // Owner read and write only.
    constexpr mode_t lock_mode = 0600;

    constexpr std::string_view unsafe_folder_text
        = "single instance: XDG_RUNTIME_DIR is not a folder of this user's own that only this user may change";
    constexpr std::string_view long_path_text = "single instance: the path of XDG_RUNTIME_DIR is too long for a socket";

    Error system_error(char const* step)
    {
        // Reads errno, so it must be called before anything else can change it.
        return Error(std::string("single instance: ") + step + ": " + std::strerror(errno));
    }

    // A leading NUL puts the name in the abstract namespace: nothing on disk, gone with the process.
    SocketAddress abstract_address(std::string const& name)
    {
        SocketAddress result;
        result.address.sun_family = AF_UNIX;
        // One byte goes to the leading NUL, so with Linux's 108-byte sun_path at most 107 name
        // bytes are kept and longer names are cut.
        std::size_t const length = std::min(name.size(), sizeof result.address.sun_path - 1);
        std::memcpy(result.address.sun_path + 1, name.data(), length);
        // The length counts the leading NUL and the name but no trailing NUL, as abstract names
        // are bounded by length.
        result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
        return result;
    }

    std::optional<SocketAddress> file_address(std::filesystem::path const& path)
    {
        SocketAddress result;
        result.address.sun_family = AF_UNIX;
        std::string const& text = path.native();
        // The path plus its NUL must fit in sun_path; a longer one cannot be bound, so nothing is
        // returned.
        if (text.size() >= sizeof result.address.sun_path)
            return std::nullopt;
        std::memcpy(result.address.sun_path, text.data(), text.size());
        result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + text.size() + 1);
        return result;
    }

    // Whoever may write to the folder could put another program's socket at the instance's name.
    bool is_private_folder(std::filesystem::path const& folder, uid_t user)
    {
        struct stat info { };
        // lstat does not follow a link, so a symlink to a folder fails S_ISDIR. The folder must
        // belong to this user, with no group or other write bit.
        return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user
            && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    }

    // A socket bound and listening at the address; none, with errno telling why, when either fails.
    UniqueFd listening_socket(SocketAddress const& address, int backlog)
    {
        UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket.is_open() && ::bind(socket.get(), address.get(), address.length) == 0
            && ::listen(socket.get(), backlog) == 0)
            return socket;
        // Closing the socket may overwrite errno, which callers read afterwards, so it is saved
        // and restored.
        int const error = errno;
        socket.reset();
        errno = error;
        return {};
    }

    Result<std::optional<InstanceListener>> listen_at_name(InstancePlace const& place, int backlog)
    {
        auto socket = listening_socket(place.address, backlog);
        if (socket.is_open())
            return std::optional<InstanceListener>(InstanceListener { std::move(socket), {} });
        // Nothing stale can hold an abstract name, so an address in use means another instance is
        // alive.
        if (errno == EADDRINUSE)
            return std::optional<InstanceListener> {};
        return system_error("listening");
    }

    Result<std::optional<InstanceListener>> listen_at_file(InstancePlace const& place, int backlog)
    {
        auto lock = files::open_regular_file(place.lock_file, O_RDWR | O_CREAT, lock_mode);
        if (lock.error)
            return Error(std::string("single instance: ") + place.lock_file.string() + ": " + lock.error.message());
        switch (files::lock_exclusively(lock.file, files::LockWait::DontWait)) {
        // Another process holds the lock, so that process is the instance.
        case files::FileLock::Busy:
            return std::optional<InstanceListener> {};
        case files::FileLock::Unavailable:
            return system_error("flock");
        case files::FileLock::Held:
            break;
        }
        // Holding the lock means no instance is listening, so a socket file left behind is stale
        // and is removed; ENOENT means there was none.
        if (::unlink(place.socket_file.c_str()) != 0 && errno != ENOENT)
            return system_error("unlink");
        auto socket = listening_socket(place.address, backlog);
        if (!socket.is_open())
            return system_error("listening");
        // The listener keeps the locked file along with the socket.
        return std::optional<InstanceListener>(InstanceListener { std::move(socket), std::move(lock.file) });
    }

}

std::optional<std::filesystem::path> user_runtime_folder()
{
    char const* value = std::getenv(runtime_folder_variable);
    // Unset or relative values count as none, which leads to the abstract name.
    if (!value || value[0] != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

Result<InstancePlace> instance_place(
    std::string const& socket_name, std::optional<std::filesystem::path> const& runtime_folder, uid_t user)
{
    if (!runtime_folder)
        return InstancePlace { abstract_address(socket_name), {}, {} };
    // An unsafe folder is an error; there is no fallback to the abstract name.
    if (!is_private_folder(*runtime_folder, user))
        return Error(unsafe_folder_text);
    auto const socket_file = *runtime_folder / socket_name;
    auto const address = file_address(socket_file);
    if (!address)
        return Error(long_path_text);
    // The lock sits beside the socket: a socket at F/app has its lock at F/app.lock.
    return InstancePlace { *address, socket_file, socket_file.string() + std::string(lock_suffix) };
}

Result<std::optional<InstanceListener>> listen_at(InstancePlace const& place, int backlog)
{
    // An empty socket_file marks the abstract place.
    return place.socket_file.empty() ? listen_at_name(place, backlog) : listen_at_file(place, backlog);
}

}
