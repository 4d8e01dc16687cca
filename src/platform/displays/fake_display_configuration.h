#pragma once

// For tests: whatever reading the test sets, and a hook that runs during each read.

#include "platform/displays/display_configuration.h"

#include <functional>

namespace kavrion::displays {

struct FakeDisplayConfiguration final : DisplayConfiguration {
    DisplayReading reading;
    std::function<void()> during_read;

    DisplayReading read() override
    {
        if (during_read)
            during_read();
        return reading;
    }
};

}
