#pragma once

// The rules that keep updates to the official service: the built-in updater configuration, the URLs
// an update may come from, and the redirects and transport its requests may take.

#include "client_update/updater/update_offer.h"
#include "common/result.h"
#include "common/url.h"
#include "records/json_value.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace kavrion::client_update {

inline constexpr std::string_view redirect_rejected_text = "update_redirect_rejected";
// URLs already requested in one chain beyond which no redirect is followed.
inline constexpr std::size_t redirect_limit = 4;

// updater: the configuration's "updater" section; null when there is none.
bool is_updater_config_trusted(records::JsonValue const& updater);

bool is_trusted_update_url(Url const& url);

Result<void> check_update_redirect(Url const& next, std::span<Url const> requested);

updater::ClientPolicy configure_update_client(updater::ClientPolicy policy);

}
