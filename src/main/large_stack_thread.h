#pragma once

#include <cstddef>
#include <functional>

namespace kavrion {

// Runs work on a new named thread with the given stack size and waits for it. False when the
// thread cannot be created.
bool run_on_large_stack(char const* name, std::size_t stack_bytes, std::function<void()> work);

}
