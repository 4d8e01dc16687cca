#pragma once

#include "common/unique_fd.h"

#include <cstdint>

namespace kavrion::files {

enum class FileLock : std::uint8_t {
    Held,
    Busy, // another holder has it, and the caller did not wait
    Unavailable, // no file, or the lock failed: errno says why
};

enum class LockWait : std::uint8_t { Wait, DontWait };

// Takes the exclusive advisory lock of an open lock file, for as long as the file stays open. A
// signal does not end a wait.
FileLock lock_exclusively(UniqueFd const& file, LockWait wait);

}
