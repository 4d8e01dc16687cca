/*
 * Hands out one function-local mutex that every caller in the process shares.
 */
#include "cursor_skins/cursor_skin_lock.h"

namespace kavrion::cursor_skins {

std::mutex& cursor_skin_lock()
{
    static std::mutex lock;
    return lock;
}

}
