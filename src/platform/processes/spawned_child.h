#pragma once

#include "platform/processes/processes.h"

namespace kavrion::processes {

// posix_spawn of a program by its path (no search, no shell): argv is the program followed by the
// arguments, the working folder is `folder`, standard input and error read and write the null
// device, standard output is the write end of a close-on-exec pipe whose read end we keep, without
// blocking. No other descriptor of ours reaches the child.
StartedChild spawn_with_output_pipe(std::filesystem::path const& program, std::vector<std::string> const& arguments,
    std::filesystem::path const& folder);

}
