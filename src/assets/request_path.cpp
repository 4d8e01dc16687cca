/*
 * Turns a request address into the asset path it names and into the table paths tried for it.
 */
#include "assets/request_path.h"

#include "common/percent_decoding.h"

namespace kavrion::assets {

namespace {

    constexpr std::string_view root_page = "index.html";

    std::string_view without_query_and_fragment(std::string_view request_path)
    {
        return request_path.substr(0, request_path.find_first_of("?#"));
    }

}

std::string requested_asset_path(std::string_view request_path)
{
    // For "/docs/?x=1" the steps give "/docs/", "/docs" and then "docs"; for "/" nothing is left,
    // and the root page is used.
    auto path = without_query_and_fragment(request_path);
    if (path.ends_with('/'))
        path.remove_suffix(1);
    std::string decoded = percent_decode(path);
    if (decoded.starts_with('/'))
        decoded.erase(0, 1);
    return decoded.empty() ? std::string(root_page) : decoded;
}

std::array<std::string, 4> candidate_asset_paths(std::string_view requested)
{
    std::string const path = "/" + std::string(requested);
    return { path, path + ".html", path + "/index.html", "/" + std::string(root_page) };
}

}
