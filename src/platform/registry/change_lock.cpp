/*
 * Takes an exclusive lock, waiting for it, on a 0600 lock file in the folder, and creates that
 * file when it is absent.
 */
#include "platform/registry/change_lock.h"

#include "platform/files/file_lock.h"
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <string_view>

namespace kavrion::registry {

namespace {

    constexpr std::string_view lock_file_name = "registry.lock";

}

ChangeLock::ChangeLock(std::filesystem::path const& folder)
    : m_file(files::open_regular_file(folder / lock_file_name, O_RDWR | O_CREAT, 0600).file)
{
    // On failure the descriptor is closed, so held() reports false. Otherwise the lock lasts until
    // m_file closes.
    if (files::lock_exclusively(m_file, files::LockWait::Wait) != files::FileLock::Held)
        m_file.reset();
}

}
