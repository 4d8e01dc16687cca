#include "platform/files/process_end.h"

#include "platform/files/regular_file.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kavrion::files {

OpenedProcess open_process(pid_t id)
{
    if (id <= 0)
        return { {}, std::make_error_code(std::errc::invalid_argument) };
    // Through syscall: this C library declares pidfd_open without C linkage for C++.
    UniqueFd process(static_cast<int>(::syscall(SYS_pidfd_open, id, 0)));
    if (!process.is_open())
        return { {}, last_error() };
    return { std::move(process), {} };
}

bool has_ended(int process)
{
    // The descriptor becomes readable when the process ends.
    pollfd ready { process, POLLIN, 0 };
    return ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0;
}

}
