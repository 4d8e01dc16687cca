#pragma once

#include "assets/security_policy.h"

namespace kavrion::config {

// The Content-Security-Policy of the application's pages. The network is reachable only through
// the bridge's command channel and the equipment-image host: connect-src names neither 'self' nor
// an official host. The serving layer adds each page's nonces and script hashes.
assets::SecurityPolicy security_policy();

}
