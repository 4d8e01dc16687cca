#pragma once

#include <string_view>

namespace kavrion {

// Writes all of bytes to fd, going on after interruptions and short writes. On failure errno says
// why; a write that takes nothing counts as a failure (EIO), so it can never loop for ever.
bool write_all(int fd, std::string_view bytes);

}
