#pragma once

#include "platform/displays/display_configuration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::displays {

// One output of the X server's RandR configuration.
struct XOutput {
    std::string name; // "HDMI-1"
    bool drives_crtc = false;
    bool primary = false;
    std::vector<std::uint8_t> edid; // empty without one
    std::optional<DisplayMode> mode; // of its CRTC
};

// The outputs in the server's order, read on a connection of their own that is closed again; none
// when there is no X display to ask.
std::optional<std::vector<XOutput>> read_xrandr_outputs();

// A mode's refresh rate in hertz: the dot clock over the whole frame's pixels, rounded half away
// from zero; 0 when the timings are unknown.
std::uint32_t refresh_rate(std::uint64_t dot_clock, std::uint32_t h_total, std::uint32_t v_total);

}
