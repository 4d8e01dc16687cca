#pragma once

#include "desktop/autostart.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

inline constexpr std::string_view restore_cursors_switch = "--restore-cursors";
inline constexpr std::string_view smoke_switch_prefix = "--mini-native-smoke=";

// What the command line asks of this run. Arguments are compared byte for byte, and one that is
// not valid UTF-8 text matches no switch; nothing else on the command line has a meaning.
struct LaunchMode {
    bool restore_cursors = false;
    std::optional<std::string> smoke_report; // present exactly in smoke-test mode, possibly empty
    bool autostart = false;

    bool smoke() const { return smoke_report.has_value(); }
    bool hidden() const { return smoke() || autostart; }
};

LaunchMode parse_launch_mode(std::vector<std::string> const& arguments);

}
