#pragma once

// The texts the build writes into pages where a per-response nonce belongs; the serving layer
// replaces each occurrence with a fresh nonce. No page may contain them otherwise.

#include <string_view>

namespace kavrion::assets {

inline constexpr std::string_view script_nonce_placeholder = "__KAVRION_SCRIPT_NONCE__";
inline constexpr std::string_view style_nonce_placeholder = "__KAVRION_STYLE_NONCE__";

}
