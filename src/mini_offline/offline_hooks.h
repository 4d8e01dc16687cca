#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini_offline {

// What the store calls in the modules built on it, filled in by the application's set-up and called
// through shell::call_hook: the lineup the open lineup card shows, whose copy the store keeps; none
// when the card is closed or shows none.
struct OfflineHooks {
    std::function<std::optional<std::uint32_t>(shell::App&)> open_card_lineup;
};

}
