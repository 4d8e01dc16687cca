#pragma once

// What the assistant's self-check read, whether that passes, and the report file's text.

#include "common/screen_geometry.h"
#include "platform/shell/window.h"
#include "records/json_value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::mini_smoke {

// A window's style flags as the report holds them: appWindow, foreground, noActivate, toolWindow,
// topMost, each a JSON boolean.
records::JsonValue style_flags_json(shell::WindowStyleFlags const& flags);

struct SelfCheckReadings {
    double scale = 1; // of the ball's display
    ScreenSize ball_size; // inner, physical pixels
    ScreenSize panel_size; // after the panel was placed
    records::JsonValue ball_flags = records::JsonValue::object();
    records::JsonValue panel_flags = records::JsonValue::object();
    bool initial_hidden = false; // neither the ball nor the panel was visible
    bool shown_visible = false; // the ball, right after it was shown
    bool shown_focused = false;
    bool hidden_visible = false; // the ball, right after it was hidden
    std::uint8_t ready_pages = 0; // after the show and hide
    bool workbench_present = false;
};

// A logical length in physical pixels at a scale: rounded, halves away from zero, held within
// 0 ... 2^32 - 1.
std::uint32_t expected_pixels(double logical, double scale);

bool self_check_passed(SelfCheckReadings const& readings);

// The report in its two forms, pretty, keys in byte order, no line break after the last brace.
std::string success_report(SelfCheckReadings const& readings);
std::string failure_report(std::string_view error);

}
