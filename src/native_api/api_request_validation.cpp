/*
 * Checks a page's API request against the allow-list and, when it passes, builds the request URL
 * on the fixed base origin. validate_api_request runs the checks one after another and returns the
 * first failing text. The route found by find_api_route supplies the allowed query keys and the
 * body limit that are carried into ValidatedRequest.
 */
#include "native_api/api_request_validation.h"

#include "common/form_urlencoded.h"
#include "native_api/api_body.h"
#include "native_api/api_routes.h"
#include "native_transport/endpoints.h"

#include <algorithm>
#include <vector>

namespace kavrion::native_api {

using native_transport::HttpMethod;

namespace {

    constexpr std::string_view path_not_allowed = "客户端不允许访问这个接口";
    constexpr std::string_view method_not_allowed = "客户端不允许执行这个操作";
    constexpr std::string_view remember_only_for_login = "自动登录选项只能用于登录";
    constexpr std::string_view invalid_query = "接口查询参数无效";
    constexpr std::string_view body_on_get = "查询请求不能携带提交内容";

    constexpr std::string_view api_prefix = "/api/";
    constexpr std::size_t shortest_path = 5;
    constexpr std::size_t longest_path = 8192;
    constexpr std::size_t longest_query_value = 1024;

    // U+0000 to U+001F and U+007F to U+009F; the last are two bytes in UTF-8, 0xC2 0x80 to 0xC2 0x9F.
    bool has_control_character(std::string_view text)
    {
        // Example: the two bytes 0xC2 0x85 are refused, while 0xC2 0xA0 passes; other bytes at or
        // above 0x80 are not judged here.
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto const byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F)
                return true;
            if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
                return true;
        }
        return false;
    }

    bool is_allowed_path_text(std::string_view path)
    {
        // The length floor equals the size of "/api/", so the bare prefix passes this test and is
        // then refused by the route lookup.
        return path.size() >= shortest_path && path.size() <= longest_path && path.starts_with(api_prefix)
            && path.find_first_of("#\\") == std::string_view::npos && !has_control_character(path);
    }

    std::optional<HttpMethod> method_of(std::string_view method)
    {
        // Only the exact uppercase names are accepted; "get" or "PUT" give none.
        if (method == "GET")
            return HttpMethod::Get;
        if (method == "POST")
            return HttpMethod::Post;
        return std::nullopt;
    }

    // Each pair names an allowed key once, with a short value free of control characters.
    bool is_allowed_query(std::string_view query, std::span<std::string_view const> keys)
    {
        // Names seen so far, so a key sent twice is refused; a query with no pairs passes.
        std::vector<std::string> seen;
        for (auto const& pair : parse_form_urlencoded(query)) {
            if (std::ranges::find(keys, pair.name) == keys.end() || std::ranges::find(seen, pair.name) != seen.end()
                || pair.value.size() > longest_query_value || has_control_character(pair.value))
                return false;
            seen.push_back(pair.name);
        }
        return true;
    }

    Url const& base_url()
    {
        // Built on first use and shared by every call; a function-local static is initialised
        // once, even across threads.
        static Url const base = native_transport::endpoint_url(native_transport::EndpointIndex::Legacy, "/");
        return base;
    }

    bool is_session_route(std::string_view route_path)
    {
        return route_path == account_route || route_path.starts_with(sign_in_family_prefix);
    }

}

Result<ValidatedRequest> validate_api_request(records::ApiRequest const& request)
{
    std::string_view const path = request.path;
    if (!is_allowed_path_text(path))
        return Error(path_not_allowed);
    // Example: "/api/aim-training?mode=x" gives the route path "/api/aim-training"; without a "?"
    // the whole path is kept.
    std::string_view const route_path = path.substr(0, path.find('?'));
    auto const method = method_of(request.method);
    if (!method)
        return Error(method_not_allowed);
    // The sign-in option is checked before the route lookup, so it is refused even on a path that
    // is not allowed.
    if (request.remember_session && !(*method == HttpMethod::Post && route_path == login_route))
        return Error(remember_only_for_login);
    auto const route = find_api_route(*method, route_path);
    if (!route)
        return Error(path_not_allowed);

    // URL parsing must not rewrite the path (dot segments, escaping) or leave the origin.
    auto url = parse_url(path, base_url());
    if (!url || url->origin() != base_url().origin() || url->path() != route_path)
        return Error(native_transport::invalid_api_url_text);
    if (!is_allowed_query(url->query().value_or(""), route->query_keys))
        return Error(invalid_query);

    // A JSON null body counts as no body, so a GET may carry null, and a POST with null is checked
    // as having none.
    auto const* body = request.body && !request.body->is_null() ? &*request.body : nullptr;
    if (*method == HttpMethod::Get && body)
        return Error(body_on_get);
    // Only POST bodies are checked against the route's members, and a failure from
    // validate_api_body is returned as it stands.
    if (*method == HttpMethod::Post) {
        auto const checked = validate_api_body(route_path, body);
        if (!checked)
            return checked.error();
    }
    // body_limit comes from the route and is 0 for every GET route.
    return ValidatedRequest {
        .request_url = std::move(url).value(),
        .route_path = std::string(route_path),
        .method = *method,
        .body_limit = route->body_limit,
        .session_route = is_session_route(route_path),
    };
}

}
