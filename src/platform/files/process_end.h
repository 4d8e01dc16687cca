#pragma once

// Whether a process has ended, asked through a descriptor of the process itself (a pidfd): it stays
// with the process it was opened for even when that process's id is later given to another. The one
// answer for the process watch and for judging whether a temporary's writer still runs.

#include "common/unique_fd.h"

#include <sys/types.h>
#include <system_error>

namespace kavrion::files {

struct OpenedProcess {
    UniqueFd process;
    std::error_code error; // std::errc::no_such_process when no process of that id runs
};

// The process of that id, as this process's namespace numbers them.
OpenedProcess open_process(pid_t id);

// True once the opened process has ended, whether or not its parent has collected it yet.
bool has_ended(int process);

}
