#pragma once

// For tests: whatever reading the test sets.

#include "platform/displays/display_configuration.h"

namespace kavrion::displays {

struct FakeDisplayConfiguration final : DisplayConfiguration {
    DisplayReading reading;

    DisplayReading read() override { return reading; }
};

}
