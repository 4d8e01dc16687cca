#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::shell {

// What a later launch sends the running instance: its arguments, each ended by a NUL byte, and then
// the end of its sending; the instance answers this one byte once it has taken them.
inline constexpr std::size_t max_instance_message_bytes = 64 * 1024;
inline constexpr char instance_acknowledgement = '\x06';

// Arguments that would take the message past its bound are left out, whole.
std::string encode_instance_message(std::vector<std::string> const& arguments);

// The arguments that a NUL ends; trailing bytes without one are not an argument.
std::vector<std::string> decode_instance_message(std::string_view message);

}
