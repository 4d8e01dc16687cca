#pragma once

#include "commands/command_entry.h"
#include "common/result.h"

#include <span>
#include <string_view>

// The panel's public lineup data commands.
namespace kavrion::mini_public_data {

inline constexpr std::string_view address_refused_text = "不允许访问这个地址";
inline constexpr std::string_view request_cancelled_text = "请求已取消";

// fetch_public_json fetches a public path for the panel while it is open; cancel_public_requests
// comes from any assistant window.
std::span<commands::CommandEntry const> mini_public_data_commands();

}
