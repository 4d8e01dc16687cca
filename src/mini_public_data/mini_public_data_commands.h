#pragma once

#include "commands/command_call.h"
#include "common/result.h"

#include <string_view>

// The panel's public lineup data commands.
namespace kavrion::mini_public_data {

inline constexpr std::string_view address_refused_text = "不允许访问这个地址";
inline constexpr std::string_view request_cancelled_text = "请求已取消";

// path: a public path, fetched for the panel while it is open.
Result<commands::BoundCommand> read_fetch_public_json(commands::CommandCall const& call);
// From any assistant window.
Result<commands::BoundCommand> read_cancel_public_requests(commands::CommandCall const& call);

}
