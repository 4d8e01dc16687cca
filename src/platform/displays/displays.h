#pragma once

#include "common/result.h"
#include "common/screen_geometry.h"

#include <vector>

namespace kavrion::displays {

// One display as the window system reports it, in physical pixels.
struct Display {
    ScreenRect bounds;
    ScreenRect work_area; // without panels and docks
    double scale = 1; // physical pixels per logical pixel
    bool primary = false;
    bool operator==(Display const&) const = default;
};

// The displays attached to the desktop, read afresh on every call. Any thread.
class Displays {
public:
    virtual ~Displays();
    // Fails with the window system's description when it cannot be asked.
    virtual Result<std::vector<Display>> list() = 0;
};

}
