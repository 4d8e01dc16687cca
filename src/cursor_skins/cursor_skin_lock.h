#pragma once

#include <mutex>

namespace kavrion::cursor_skins {

// One pointer change at a time in the whole process: the pointer commands only try it, the
// start-up restore waits for it.
std::mutex& cursor_skin_lock();

}
