#pragma once

#include <cstdint>
#include <string>

namespace kavrion::shell {

// A pop-up menu made by the runtime; it lives as long as the runtime.
using MenuId = std::uint32_t;

// One entry; an entry without an identifier is a separator. Choosing an entry reports its
// identifier to the application's menu listeners.
struct MenuItem {
    std::string id;
    std::string text;
};

}
