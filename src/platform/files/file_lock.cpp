/*
 * Takes the flock exclusive lock of an open file, retrying after a signal, and sorts the outcome
 * into held, busy or unavailable.
 */
#include "platform/files/file_lock.h"

#include <cerrno>
#include <sys/file.h>

namespace kavrion::files {

FileLock lock_exclusively(UniqueFd const& file, LockWait wait)
{
    if (!file.is_open())
        return FileLock::Unavailable;
    // With LOCK_NB, flock fails at once with EWOULDBLOCK when another holder has the lock, which
    // is reported as Busy.
    int const operation = wait == LockWait::Wait ? LOCK_EX : LOCK_EX | LOCK_NB;
    int result;
    do
        result = ::flock(file.get(), operation);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return FileLock::Held;
    // errno is read straight after the failed flock, so the caller still finds the cause of an
    // Unavailable in it.
    return errno == EWOULDBLOCK ? FileLock::Busy : FileLock::Unavailable;
}

}
