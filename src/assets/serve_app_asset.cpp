#include "assets/serve_app_asset.h"

#include "assets/content_type.h"
#include "assets/nonce_placeholders.h"
#include "assets/page_nonces.h"
#include "assets/request_path.h"

namespace kavrion::assets {

namespace {

    void append_sources(std::string& text, std::span<std::string_view const> sources)
    {
        for (auto const source : sources)
            (text += ' ') += source;
    }

    // The page's policy header, written in one pass: script-src gains the page's script nonces and
    // then the script hashes, style-src its style nonces. Each nonce replaces its placeholder in the
    // page as it is written.
    std::string page_policy(AssetTable const& table, SecurityPolicy policy, std::string_view path, std::string& page)
    {
        auto text = policy_text(policy, [&](std::string_view directive, std::string& policy_text) {
            if (directive == script_directive) {
                fill_nonce_placeholders(page, script_nonce_placeholder, policy_text);
                append_sources(policy_text, table.script_hashes);
                append_sources(policy_text, page_script_hashes(table, path));
            } else if (directive == style_directive) {
                fill_nonce_placeholders(page, style_nonce_placeholder, policy_text);
            }
        });
        // A policy without one of the two directives still leaves no placeholder in the page.
        std::string unlisted;
        fill_nonce_placeholders(page, script_nonce_placeholder, unlisted);
        fill_nonce_placeholders(page, style_nonce_placeholder, unlisted);
        return text;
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
