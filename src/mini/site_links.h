#pragma once

#include "common/result.h"

#include <string_view>

namespace kavrion::opener {
struct UrlOpener;
}

namespace kavrion::mini {

inline constexpr std::string_view not_site_link_text = "仅支持打开Kavrion网站链接";
inline constexpr std::string_view browser_not_started_text = "无法打开默认浏览器";

// Opens an https link of the site in the user's browser, in the form the URL parser gives it: the
// browser then reads the same host that was checked.
Result<void> open_mini_site_link(opener::UrlOpener& opener, std::string_view url);

}
