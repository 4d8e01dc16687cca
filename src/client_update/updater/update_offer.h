#pragma once

#include "common/result.h"
#include "common/url.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kavrion::client_update::updater {

// Where a request chain may go next: the target and the URLs requested so far in the chain, the
// first request's URL first. An error stops the request.
using RedirectPolicy = std::function<Result<void>(Url const& next, std::span<Url const> requested)>;

// How the updater's HTTPS requests behave beyond the transport's own rules. Without a policy no
// redirect is followed.
struct ClientPolicy {
    bool https_only = false;
    RedirectPolicy redirect;
};

// Applied to the policy of every request the updater makes for a check and for its download.
using ClientHook = ClientPolicy (*)(ClientPolicy policy);

// An update the service offers, with the settings its download runs under.
struct UpdateOffer {
    std::string version;
    std::optional<std::string> notes;
    std::string url;
    std::string signature; // Base64 of the minisign signature file
    std::string public_key; // that the signature must be made with
    std::chrono::milliseconds download_limit { 0 };
    ClientHook configure_client = nullptr;
};

}
