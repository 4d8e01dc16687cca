#pragma once

#include <optional>
#include <string_view>

namespace kavrion::site {

// The path without any of its trailing "/".
std::string_view without_trailing_slashes(std::string_view path);

// The workspace a site path belongs to, by the route table, after its trailing "/" are stripped.
// "/", the empty path and every page below "/favorites" belong to none.
std::optional<std::string_view> workspace_for_path(std::string_view path);

// "/tactics" or a page below it, as written (no stripping): where a whole board may ride in the
// fragment.
bool is_tactics_path(std::string_view path);

// One of the service's sign-in pages, after trailing "/" are stripped.
bool is_login_page_path(std::string_view path);

}
