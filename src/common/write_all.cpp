/*
 * Writes a whole buffer to a file descriptor by calling write in a loop, retrying after EINTR and
 * skipping past each partial write until no bytes are left.
 */
#include "common/write_all.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace kavrion {

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t const written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}
