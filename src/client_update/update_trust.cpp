/*
 * Keeps the updater configuration and every update URL tied to the deployment's own hosts, and
 * fits the update client's policy to https with this redirect check. The configuration passes only
 * when it has a non-blank public key, does not enable insecure transport, and has exactly one
 * endpoint equal to the primary host's update endpoint.
 */
#include "client_update/update_trust.h"

#include "config/updater_settings.h"
#include "records/utf8.h"
#include "site/deployment.h"
#include "site/official_links.h"

#include <algorithm>
#include <array>

namespace kavrion::client_update {

namespace {

    // These are the only hosts an update URL or a redirect may point to, over https and without a
    // fragment.
    constexpr std::array<std::string_view, 3> update_hosts { deployment::primary_host, deployment::legacy_host,
        deployment::primary_media_host };

}

bool is_updater_config_trusted(records::JsonValue const& updater)
{
    if (!updater.is_object())
        return false;
    auto const pubkey = updater.find("pubkey");
    if (pubkey == updater.end() || !pubkey->is_string()
        || records::trim_unicode_white_space(pubkey->get_ref<std::string const&>()).empty())
        return false;
    // Insecure transport is refused only when it is set to true; a missing flag or a non-boolean
    // value is ignored.
    if (auto const insecure = updater.find("dangerousInsecureTransportProtocol");
        insecure != updater.end() && insecure->is_boolean() && insecure->get<bool>())
        return false;
    auto const endpoints = updater.find("endpoints");
    if (endpoints == updater.end() || !endpoints->is_array() || endpoints->size() != 1)
        return false;
    auto const& endpoint = endpoints->front();
    return endpoint.is_string()
        && endpoint.get_ref<std::string const&>() == config::update_endpoint(deployment::primary_host);
}

bool is_trusted_update_url(Url const& url) { return !url.fragment() && site::is_https_url_on(url, update_hosts); }

Result<void> check_update_redirect(Url const& next, std::span<Url const> requested)
{
    // requested holds the URLs already fetched, starting with 1, so with a limit of 4 a chain
    // takes at most four redirects and the fifth is refused.
    if (requested.size() <= redirect_limit && is_trusted_update_url(next))
        return {};
    return Error(redirect_rejected_text);
}

updater::ClientPolicy configure_update_client(updater::ClientPolicy policy)
{
    policy.https_only = true;
    policy.redirect = check_update_redirect;
    return policy;
}

}
