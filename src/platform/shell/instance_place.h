#pragma once

#include "common/result.h"
#include "common/unique_fd.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

// Where one user's single instance listens: a socket file in the user's runtime folder, which no
// other user can reach or take; or, where the session has no runtime folder, an abstract socket
// name, which has no owner.
namespace kavrion::shell {

struct SocketAddress {
    sockaddr_un address {};
    socklen_t length = 0;

    sockaddr const* get() const { return reinterpret_cast<sockaddr const*>(&address); }
};

struct InstancePlace {
    SocketAddress address;
    // Both empty for an abstract name. The instance holds the lock while it runs: a socket file
    // without a holder was left by an instance that ended, and the next one replaces it.
    std::filesystem::path socket_file;
    std::filesystem::path lock_file;
};

// What listening at the place gives: the socket, and the lock held with it for a socket file.
struct InstanceListener {
    UniqueFd socket;
    UniqueFd lock;
};

// $XDG_RUNTIME_DIR when it is set to an absolute path.
std::optional<std::filesystem::path> user_runtime_folder();

// The place named socket_name: in runtime_folder when there is one, after checking that it is a
// folder (not a link) of the user's own that nobody else may write to; else the abstract name.
Result<InstancePlace> instance_place(
    std::string const& socket_name, std::optional<std::filesystem::path> const& runtime_folder, uid_t user);

// A listening socket at the place, or none while another instance holds it.
Result<std::optional<InstanceListener>> listen_at(InstancePlace const& place, int backlog);

}
