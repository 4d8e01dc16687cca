#pragma once

#include "common/result.h"
#include "mini_public_data/public_client.h"
#include "records/json_value.h"
#include "tasks/change_counter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// Fetching one public JSON path from the service's site, primary origin first.
namespace kavrion::mini_public_data {

inline constexpr std::string_view unreachable_text = "暂时无法连接点位服务，请检查网络后重试";
inline constexpr std::string_view not_found_text = "404：这个点位暂时不可用，可能已下架";
inline constexpr std::string_view unavailable_text_format = "点位服务暂时不可用（{}）";
inline constexpr std::string_view too_large_text = "点位响应超过安全大小限制";
inline constexpr std::string_view wrong_content_type_text = "服务器返回的内容格式不正确";
inline constexpr std::string_view broken_body_text = "点位下载中断，请重试";
inline constexpr std::string_view unparsable_text = "点位数据无法解析，请稍后重试";

inline constexpr std::string_view catalogue_path = "/api/lineups/catalog";
inline constexpr std::string_view lineup_path_prefix = "/api/lineups/";
inline constexpr std::uint64_t public_body_limit = 8 * 1024 * 1024;
inline constexpr std::string_view json_accept = "application/json";

// The catalogue, or one lineup by a non-zero 32-bit id of 1 to 10 digits (leading zeros allowed).
bool parse_public_data_path(std::string_view path);

// The parsed JSON of path on the primary site origin, or on the secondary when the primary could
// not be reached, answered with a status other than 2xx and 404, or without a JSON content type.
// A cancel that ends the request answers the secondary's or the unreachable text; callers judge it
// with race_fetch_with_cancel.
Result<records::JsonValue> fetch_public_lineup_json(
    PublicClient const& client, std::string_view path, tasks::ChangeCounter::Watcher const& cancel);

// The fetch's result, or nothing once the watcher has completed, whichever comes first. The fetch
// is handed the watcher and abandons its request when the watcher completes.
template<typename Value>
std::optional<Value> race_fetch_with_cancel(std::function<Value(tasks::ChangeCounter::Watcher const&)> const& fetch,
    tasks::ChangeCounter::Watcher const& cancel)
{
    if (cancel.completed())
        return std::nullopt;
    auto value = fetch(cancel);
    if (cancel.completed())
        return std::nullopt;
    return value;
}

}
