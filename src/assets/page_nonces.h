#pragma once

#include <string>
#include <vector>

namespace kavrion::assets {

struct PageNonces {
    std::vector<std::string> script;
    std::vector<std::string> style;
};

// A nonce: 8 bytes from the system's random source as an unsigned 64-bit number in decimal.
std::string fresh_nonce();

// Replaces every nonce placeholder in the page with a fresh nonce of its own and returns them,
// in the order they stand in the page.
PageNonces fill_nonce_placeholders(std::string& page);

}
