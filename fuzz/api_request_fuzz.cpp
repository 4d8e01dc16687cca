// A page's API request as text, read as the record and put through the allow-list. A refusal is
// one of the gate's texts; a request that passes stays on the legacy host with the path it asked
// for, moves to either endpoint, and a POST body encodes.
#include "native_api/api_body.h"
#include "native_api/api_request_validation.h"
#include "native_transport/endpoints.h"
#include "round_trip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace kavrion;
using namespace kavrion::fuzz;
using native_transport::EndpointIndex;

constexpr std::string_view refusal_texts[] = {
    "客户端不允许访问这个接口",
    "客户端不允许执行这个操作",
    "自动登录选项只能用于登录",
    "接口地址无效",
    "接口查询参数无效",
    "查询请求不能携带提交内容",
    "请提交 JSON 对象",
    "客户端不允许提交这个操作",
    "提交内容包含不支持的字段",
    "训练记录参数无效",
    "收藏参数无效",
};

void check_passed(records::ApiRequest const& request, native_api::ValidatedRequest const& validated)
{
    auto const& url = validated.request_url;
    if (!native_transport::is_official_api_url(EndpointIndex::Legacy, url) || url.path() != validated.route_path
        || !request.path.starts_with(validated.route_path))
        fault("a passed request that left its route", request.path + "\n" + url.href());
    for (auto const index : native_transport::all_endpoints) {
        if (!native_transport::retarget_api_url(url, index))
            fault("a passed request that cannot move to an endpoint", url.href());
    }
    bool const post = validated.method == native_transport::HttpMethod::Post;
    if (post != (validated.body_limit > 0))
        fault("a body limit on a GET or none on a POST", request.path);
    if (post && !native_api::encode_api_body(request.body.value_or(records::JsonValue::object())))
        fault("a passed body that does not encode", request.path);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const request = records::read_record_text<records::ApiRequest>(text);
    if (!request)
        return 0;
    auto const validated = native_api::validate_api_request(*request);
    if (validated)
        check_passed(*request, *validated);
    else if (std::ranges::find(refusal_texts, validated.error().text()) == std::end(refusal_texts))
        fault("an unknown refusal", validated.error().text());
    return 0;
}
