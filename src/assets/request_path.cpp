#include "assets/request_path.h"

#include <optional>

namespace kavrion::assets {

namespace {

    constexpr std::string_view root_page = "index.html";

    std::optional<int> hex_digit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return std::nullopt;
    }

    std::string_view without_query_and_fragment(std::string_view request_path)
    {
        return request_path.substr(0, request_path.find_first_of("?#"));
    }

}

std::string percent_decode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            auto const high = hex_digit(text[i + 1]);
            auto const low = hex_digit(text[i + 2]);
            if (high && low) {
                decoded += static_cast<char>(*high * 16 + *low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

std::string requested_asset_path(std::string_view request_path)
{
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
