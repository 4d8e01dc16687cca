#pragma once

#include <optional>
#include <string>

namespace kavrion::testing {

// Moves the calling thread, and every process it starts from now on, into a network namespace of its
// own whose only interface, the loopback, is up (what `unshare -n` and `ip link set lo up` do).
// Abstract Unix socket names are private to a namespace, so a client started from here meets no
// other running client at its single-instance name, and a test may listen on any loopback port.
// Needs root, as the tests run. Gives the failure's description, or nothing.
std::optional<std::string> enter_private_network();

}
