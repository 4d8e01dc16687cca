#pragma once

#include "common/result.h"
#include "common/url.h"

#include <span>
#include <string_view>

namespace kavrion::site {

inline constexpr std::string_view invalid_link_text = "链接无效";
inline constexpr std::string_view not_official_link_text = "只允许打开Kavrion官方 HTTPS 链接";

// https on one of the hosts, no explicit port other than 443, no user name or password. Path, query
// and fragment are not looked at.
bool is_https_url_on(Url const& url, std::span<std::string_view const> hosts);

// The same on the official site's hosts.
bool is_official_https_url(Url const& url);

// An absolute link (no base is applied) that is an official https URL, parsed.
Result<Url> parse_official_https_link(std::string_view link);

}
