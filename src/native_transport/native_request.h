#pragma once

#include "common/result.h"
#include "native_transport/endpoint_table.h"
#include "native_transport/https_client.h"

#include <string_view>

namespace kavrion::native_transport {

inline constexpr std::string_view request_timed_out_text = "请求超时，请检查网络后重试";
inline constexpr std::string_view unreachable_text = "暂时无法连接Kavrion，请检查网络或代理设置";

// Sends a prepared request (its URL already on the endpoint index) and hands back the reply of
// any status with its body as received. A transport failure, a redirect or a server error puts
// the endpoint into cool-down.
Result<HttpReply> send_native_request(
    EndpointTable& table, HttpsClient const& client, HttpRequest const& request, EndpointIndex index);

}
