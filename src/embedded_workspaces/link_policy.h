#pragma once

#include "common/result.h"
#include "common/url.h"
#include "native_transport/endpoints.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

// What the link checks answer; the page shows them translated.
namespace link_text {
    inline constexpr std::string_view too_long = "工作区链接过长";
    inline constexpr std::string_view bad_path = "工作区链接路径无效";
    inline constexpr std::string_view bad_address = "工作区地址无效";
    inline constexpr std::string_view not_workspace = "只能打开Kavrion工作区";
    inline constexpr std::string_view bad_origin = "工作区链接来源无效";
    inline constexpr std::string_view bad_parameters = "工作区链接参数无效";
    inline constexpr std::string_view bad_share_fragment = "工作区分享参数无效";
    inline constexpr std::string_view unknown_workspace = "未知完整工作区";
    inline constexpr std::string_view other_workspace = "此链接不属于当前工作区";
}

inline constexpr std::size_t max_link_bytes = 2 * 1024 * 1024;
inline constexpr std::size_t max_query_name_bytes = 64;
inline constexpr std::size_t max_query_value_bytes = 4096;
inline constexpr std::size_t max_fragment_bytes = 512;

// https on the primary or the legacy official host, port 443, no user name or password; none for
// any other URL (the www form of the legacy host included).
std::optional<native_transport::EndpointIndex> official_host_index(Url const& url);

// A site-relative link as a page sends it, checked and joined to https on the primary official host.
Result<Url> parse_workspace_link(std::string_view link);

// parse_workspace_link, and the link's path must belong to the workspace id (one of the six).
Result<Url> validate_workspace_link(std::string_view id, std::string_view link);

// One of the service's sign-in pages on the primary or the legacy official host.
bool is_login_path(Url const& url);

// The path, then "?" and the query and "#" and the fragment where present (even when empty).
std::string url_relative_form(Url const& url);

// The URL, on either official host, moved to the host of index; path, query and fragment kept.
Result<Url> workspace_link_on_host(Url const& url, native_transport::EndpointIndex index);

// A page the workspace's view may stay on: one of the workspace's own links on the official host
// the view was opened on. False when the workspace is not registered.
bool is_workspace_url_allowed(shell::App& app, std::string_view id, Url const& url);

}
