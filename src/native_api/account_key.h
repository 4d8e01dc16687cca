#pragma once

#include "common/result.h"
#include "records/json_value.h"

#include <string>
#include <string_view>

namespace kavrion::native_api {

inline constexpr std::string_view no_account_text = "登录状态已失效，请重新登录后打开工作区";
inline constexpr std::string_view account_key_prefix = "account-";

// "account-" and the user id of a signed-in answer of GET /api/account: its "user" an object whose
// "id" is a whole number written without sign, fraction or exponent, from 1 to 2^64-1. Otherwise
// fails with no_account_text.
Result<std::string> account_key_from_reply(records::JsonValue const& data);

}
