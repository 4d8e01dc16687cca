/*
 * Checks, encodes and wipes the bodies of API requests. validate_api_body looks the path up among
 * the POST routes, refuses members the route does not list, and checks the values of the training
 * and favourite routes. encode_api_body writes compact JSON with every object's keys in byte
 * order, first reserving a buffer from an upper bound of the text's size. Text that fails to
 * encode is wiped before the error returns. wipe_api_request overwrites the request's method, path
 * and body texts.
 */
#include "native_api/api_body.h"

#include "common/secret_memory.h"
#include "common/url_encoding.h"
#include "native_api/api_routes.h"
#include "records/record_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavrion::native_api {

using records::JsonValue;

namespace {

    constexpr std::string_view not_an_object = "请提交 JSON 对象";
    constexpr std::string_view route_not_allowed = "客户端不允许提交这个操作";
    constexpr std::string_view unknown_member = "提交内容包含不支持的字段";
    constexpr std::string_view invalid_training = "训练记录参数无效";
    constexpr std::string_view invalid_favorite = "收藏参数无效";
    constexpr std::string_view unwritable_body = "提交内容格式无效";

    constexpr std::string_view training_route = "/api/training";
    constexpr std::string_view favorites_route = "/api/favorites";
    // Only these two exact, case-sensitive strings are accepted as a training result.
    constexpr std::string_view training_results[] = { "review", "mastered" };

    Result<void> refuse(std::string_view text) { return Error(text); }

    JsonValue const* member(JsonValue const& object, std::string_view name)
    {
        auto const found = object.find(name);
        // Null when the member is absent, so the value checks treat a missing member as invalid.
        return found == object.end() ? nullptr : &*found;
    }

    // A JSON whole number from 1 to 2^64-1: no fraction, no exponent, no sign.
    bool is_lineup_id(JsonValue const* value)
    {
        if (!value)
            return false;
        // An unsigned number passes unless it is 0. The integer branch covers values held as
        // signed, so 5 passes while 0 and -3 fail.
        if (value->is_number_unsigned())
            return value->get<std::uint64_t>() != 0;
        return value->is_number_integer() && value->get<std::int64_t>() > 0;
    }

    bool is_training_result(JsonValue const* value)
    {
        return value && value->is_string()
            && std::ranges::find(training_results, value->get_ref<std::string const&>()) != std::end(training_results);
    }

    // The compact text of a value is never longer than this: every byte of a text escaped at its
    // longest ("\u001f"), every number at its longest, every quote and separator counted.
    constexpr std::size_t longest_escape = 6;
    // Leaves room above the 24 bytes of the longest number shown.
    constexpr std::size_t longest_number = 32; // "-2.2250738585072014e-308" has 24
    constexpr std::size_t longest_literal = 5; // "false"

    // Two quotes plus six bytes for every input byte. For example, "ab" is bounded at 2 + 12 = 14.
    std::size_t quoted_bound(std::string_view text) { return 2 + longest_escape * text.size(); }

    std::size_t compact_size_bound(JsonValue const& value)
    {
        if (value.is_string())
            return quoted_bound(value.get_ref<std::string const&>());
        if (value.is_number())
            return longest_number;
        if (value.is_array()) {
            // Two bytes for the brackets, plus one separator for each element. That is one more
            // comma than is written, so the bound only overestimates.
            std::size_t size = 2;
            for (auto const& element : value)
                size += compact_size_bound(element) + 1;
            return size;
        }
        if (value.is_object()) {
            std::size_t size = 2;
            for (auto const& [name, element] : value.items())
                size += quoted_bound(name) + 1 + compact_size_bound(element) + 1;
            return size;
        }
        // Whatever is left (null, true or false) takes at most five bytes.
        return longest_literal;
    }

    // Writes value with every object's members in name order; false when a value has no JSON text
    // (a number that is not finite, text that is not UTF-8).
    bool write_sorted(records::JsonWriter& writer, JsonValue const& value)
    {
        if (value.is_array()) {
            writer.begin_array();
            for (auto const& element : value) {
                if (!write_sorted(writer, element))
                    return false;
            }
            writer.end_array();
            return true;
        }
        if (value.is_object()) {
            // Holds views and pointers into value, which outlives the vector for the whole call.
            std::vector<std::pair<std::string_view, JsonValue const*>> members;
            for (auto const& [name, element] : value.items())
                members.emplace_back(name, &element);
            // std::string_view compares like memcmp, so the names are sorted in byte order.
            std::ranges::sort(members, {}, &std::pair<std::string_view, JsonValue const*>::first);
            writer.begin_object();
            for (auto const& [name, element] : members) {
                // On false, the writer may hold partial text, which encode_api_body wipes.
                if (!url_detail::is_valid_utf8(name))
                    return false;
                writer.key(name);
                if (!write_sorted(writer, *element))
                    return false;
            }
            writer.end_object();
            return true;
        }
        // A non-finite float or non-UTF-8 text has no JSON form, so the whole encoding fails.
        if ((value.is_number_float() && !std::isfinite(value.get<double>()))
            || (value.is_string() && !url_detail::is_valid_utf8(value.get_ref<std::string const&>())))
            return false;
        records::write_any(writer, value);
        return true;
    }

}

Result<void> validate_api_body(std::string_view route_path, JsonValue const* body)
{
    // Only the sign-out may come without a body. A sign-out with a body must still pass every
    // check below.
    if (route_path == logout_route && !body)
        return {};
    if (!body || !body->is_object())
        return refuse(not_an_object);
    // The path must be a known POST route, whatever the body holds.
    auto const route = find_api_route(native_transport::HttpMethod::Post, route_path);
    if (!route)
        return refuse(route_not_allowed);
    for (auto const& [name, value] : body->items()) {
        // Each member name must be one the route lists. An empty object passes this loop on any
        // route.
        if (std::ranges::find(route->body_members, name) == route->body_members.end())
            return refuse(unknown_member);
    }
    // The training route needs both a valid lineupId and a known result.
    if (route_path == training_route
        && !(is_lineup_id(member(*body, "lineupId")) && is_training_result(member(*body, "result"))))
        return refuse(invalid_training);
    if (route_path == favorites_route) {
        auto const* favorite = member(*body, "favorite");
        // favorite must be a JSON boolean. Routes other than training and favourites get no value
        // checks.
        if (!is_lineup_id(member(*body, "lineupId")) || !favorite || !favorite->is_boolean())
            return refuse(invalid_favorite);
    }
    return {};
}

Result<std::string> encode_api_body(JsonValue const& body)
{
    records::JsonWriter writer(records::Layout::Compact);
    // The bound keeps the buffer from growing, so no copy of the text is left behind in freed
    // memory.
    writer.reserve(compact_size_bound(body));
    if (!write_sorted(writer, body)) {
        // The partial text may already hold part of a password, so it is overwritten before it is
        // dropped.
        auto partial = writer.take();
        wipe(partial);
        return Error(unwritable_body);
    }
    return writer.take();
}

void wipe_api_request(records::ApiRequest& request)
{
    wipe(request.method);
    wipe(request.path);
    // The body's texts are wiped before the body is dropped. The method and path are wiped either
    // way.
    if (request.body)
        records::wipe_texts(*request.body);
    request.body.reset();
}

}
