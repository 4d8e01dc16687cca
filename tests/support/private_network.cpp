/*
 * Puts the calling thread into a new network namespace and raises its loopback interface through
 * ioctl on a throwaway socket, giving the failing step with errno's text.
 */
#include "support/private_network.h"

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kavrion::testing {

namespace {

    std::string failure(char const* step) { return std::string(step) + ": " + std::strerror(errno); }

}

std::optional<std::string> enter_private_network()
{
    if (::unshare(CLONE_NEWNET) != 0)
        return failure("unshare(CLONE_NEWNET)");
    int const fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failure("socket");
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // Reads the interface flags and writes them back with IFF_UP added, keeping the others; the
    // write runs only when the read succeeded.
    bool const up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0
        && (request.ifr_flags |= IFF_UP, ::ioctl(fd, SIOCSIFFLAGS, &request) == 0);
    std::optional<std::string> result;
    // The text is made before close so that close cannot change the errno it reports.
    if (!up)
        result = failure("bringing the loopback interface up");
    ::close(fd);
    return result;
}

}
