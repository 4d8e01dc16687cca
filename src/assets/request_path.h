#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kavrion::assets {

// The asset path a request asks for, before the fallbacks: the address's path without query and
// fragment, one trailing "/" removed, percent-decoded, one leading "/" removed; "index.html" when
// nothing is left.
std::string requested_asset_path(std::string_view request_path);

// The table paths tried for a request, in order: the path itself, with ".html", with "/index.html",
// and the root page.
std::array<std::string, 4> candidate_asset_paths(std::string_view requested);

}
