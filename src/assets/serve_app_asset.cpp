#include "assets/serve_app_asset.h"

#include "assets/content_type.h"
#include "assets/page_nonces.h"
#include "assets/request_path.h"

namespace kavrion::assets {

namespace {

    std::vector<std::string> nonce_sources(std::vector<std::string> const& nonces)
    {
        std::vector<std::string> sources;
        for (auto const& nonce : nonces)
            sources.push_back("'nonce-" + nonce + "'");
        return sources;
    }

    std::string page_policy(AssetTable const& table, SecurityPolicy policy, std::string const& path, std::string& page)
    {
        auto const nonces = fill_nonce_placeholders(page);
        PolicyAdditions additions { nonce_sources(nonces.script), nonce_sources(nonces.style) };
        for (auto const hash : page_csp_hashes(table, path))
            additions.script_sources.emplace_back(hash);
        return policy_text(policy, additions);
    }

    ServedAsset answer(AssetTable const& table, SecurityPolicy policy, std::string path, std::string bytes)
    {
        ServedAsset served { std::move(path), std::move(bytes), {}, std::nullopt };
        served.content_type = content_type_for(served.path, served.bytes);
        if (served.path.ends_with(".html"))
            served.content_security_policy = page_policy(table, policy, served.path, served.bytes);
        return served;
    }

}

std::optional<ServedAsset> serve_app_asset(
    AssetTable const& table, SecurityPolicy policy, std::string_view request_path)
{
    for (auto& candidate : candidate_asset_paths(requested_asset_path(request_path))) {
        if (auto bytes = lookup_asset(table, candidate))
            return answer(table, policy, std::move(candidate), std::move(*bytes));
    }
    return std::nullopt;
}

}
