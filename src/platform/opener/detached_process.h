#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::opener {

// Starts `program` (a name looked up on PATH, or a path) with `arguments` as its whole argv, never
// through a shell. The child gets a session of its own, default signal handling and none of our
// descriptors beyond the standard three, so it may outlive us. A thread of its own reaps it; the
// future then holds its wait status (-1 when it could not be waited for). None when it could not
// be started.
std::optional<std::future<int>> start_detached(std::string const& program, std::vector<std::string> arguments);

}
