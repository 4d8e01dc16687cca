#pragma once

// One request of the updater and the redirects its policy lets it follow.

#include "client_update/updater/update_offer.h"
#include "common/result.h"
#include "native_transport/https_client.h"

#include <chrono>
#include <functional>
#include <string>

namespace kavrion::client_update::updater {

extern std::string const updater_user_agent;

// The request for one URL of the chain, with the time left before the chain's deadline.
using RequestMaker = std::function<native_transport::HttpRequest(Url const& url, std::chrono::milliseconds left)>;

// The first reply that is no redirect. Fails when the deadline passes, the transport fails, a URL is
// not https while the policy asks for it, or a redirect goes nowhere or is refused by the policy
// (without a policy none is followed).
Result<native_transport::HttpReply> send_following_redirects(native_transport::HttpsClient const& client,
    ClientPolicy const& policy, Url first, std::chrono::steady_clock::time_point deadline,
    RequestMaker const& make_request);

}
