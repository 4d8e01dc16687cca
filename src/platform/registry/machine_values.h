#pragma once

// The machine's own descriptions, from the files Linux keeps them in.

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::registry {

// The processor's name in /proc/cpuinfo: the first "model name", else (on ARM) "Hardware", else
// "Model". None when there is none or it is blank.
std::optional<std::string> cpuinfo_processor_name(std::string_view cpuinfo);

// A variable of an os-release file (KEY=value, the value plain or in shell quotes); the last
// assignment counts. None when it is missing or empty.
std::optional<std::string> os_release_value(std::string_view os_release, std::string_view key);

}
