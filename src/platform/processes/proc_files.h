#pragma once

// The texts of /proc that tell a process's session and user.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::processes {

// "/proc/<id>/sessionid": one decimal number as the kernel writes it (no sign, no leading zero), a
// line end allowed after it.
std::optional<std::uint32_t> parse_session_id(std::string_view text);

// "/proc/<id>/status": the first number of its "Uid:" line (the real user).
std::optional<std::uint32_t> parse_real_user(std::string_view status);

}
