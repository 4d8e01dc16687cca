#pragma once

#include "common/guarded.h"

#include <stdexcept>

namespace kavrion::testing {

// Leaves the lock as a holder that failed while holding it leaves it.
template<typename T>
void poison(Guarded<T>& guarded)
{
    try {
        auto held = guarded.lock();
        throw std::runtime_error("failed while holding the lock");
    } catch (std::runtime_error const&) {
    }
}

}
