#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::assets {

// One directive of a Content-Security-Policy and its sources, in order.
struct PolicyDirective {
    std::string_view name;
    std::span<std::string_view const> sources;
};

using SecurityPolicy = std::span<PolicyDirective const>;

inline constexpr std::string_view content_security_policy_header = "Content-Security-Policy";

// Sources a served page adds to the configured ones: its nonces and script hashes.
struct PolicyAdditions {
    std::vector<std::string> script_sources;
    std::vector<std::string> style_sources;
};

// The policy as header text: directives joined by "; ", sources by one space, each addition after
// the sources of its directive.
std::string policy_text(SecurityPolicy policy, PolicyAdditions const& additions = {});

}
