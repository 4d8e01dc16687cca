#pragma once

#include <chrono>
#include <thread>

namespace kavrion::testing {

// How long a test waits for something the code under test does on threads or processes of its own:
// long enough for a machine whose cores are all busy, under the sanitizers. A wait ends as soon as
// its condition holds, so a quiet machine stays fast.
constexpr int loaded_machine_ms = 90000;
constexpr std::chrono::milliseconds loaded_machine_wait { loaded_machine_ms };

// Polls until condition holds or the time is up.
template<typename Condition>
bool eventually(Condition condition, int milliseconds = loaded_machine_ms)
{
    auto const end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

}
