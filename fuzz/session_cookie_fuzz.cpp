// Set-Cookie values as the service might send them: each line of the input is one header value.
// Every value is judged alone on both endpoints and the lines together as one reply; whatever the
// text, the outcome is one of the known ones and an accepted session is well formed and lives.
#include "native_api/http_date.h"
#include "native_api/session_cookie.h"
#include "round_trip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

using namespace kavrion;
using namespace kavrion::fuzz;
using native_transport::EndpointIndex;

constexpr std::int64_t now = 1'700'000'000;
constexpr std::string_view failure_texts[] = {
    "服务端登录状态格式无效",
    "服务端登录状态的安全属性无效",
    "服务端登录状态缺少有效期",
};

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

template<typename Variant>
void check(Result<Variant> const& result, std::string_view input)
{
    if (!result) {
        if (std::ranges::find(failure_texts, result.error().text()) == std::end(failure_texts))
            fault("an unknown failure text", result.error().text());
        return;
    }
    if (auto const* replace = std::get_if<native_api::Replace>(&*result)) {
        auto const& token = replace->session.token;
        if (token.size() != 64 || !std::ranges::all_of(token, is_hex_digit))
            fault("an accepted token that is not 64 hexadecimal digits", input);
        if (replace->session.expires_at <= now)
            fault("an accepted session that has already expired", input);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    native_transport::HttpHeaders headers;
    std::size_t start = 0;
    while (start <= input.size()) {
        auto const end = std::min(input.find('\n', start), input.size());
        auto const line = input.substr(start, end - start);
        headers.emplace_back("Set-Cookie", std::string(line));
        for (auto const index : native_transport::all_endpoints)
            check(native_api::parse_session_cookie(line, now, index), line);
        if (auto const date = native_api::parse_http_date(line); date && (*date < -62167219200 || *date > 253402300799))
            fault("a date outside the years 0 to 9999", line);
        start = end + 1;
    }
    check(native_api::read_reply_cookies(headers, now, EndpointIndex::Primary), input);
    return 0;
}
