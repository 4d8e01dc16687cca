#include "platform/registry/change_lock.h"

#include "platform/files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>

namespace kavrion::registry {

namespace {

    constexpr std::string_view lock_file_name = "registry.lock";

}

ChangeLock::ChangeLock(std::filesystem::path const& folder)
    : m_file(files::open_regular_file(folder / lock_file_name, O_RDWR | O_CREAT, 0600).file)
{
    while (m_file.is_open() && ::flock(m_file.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            m_file.reset();
    }
}

}
