#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kavrion::assets {

// One directive of a Content-Security-Policy and its sources, in order.
struct PolicyDirective {
    std::string_view name;
    std::span<std::string_view const> sources;
};

using SecurityPolicy = std::span<PolicyDirective const>;

inline constexpr std::string_view content_security_policy_header = "Content-Security-Policy";
inline constexpr std::string_view script_directive = "script-src";
inline constexpr std::string_view style_directive = "style-src";

// The policy as header text: directives joined by "; ", sources by one space. After each
// directive's configured sources, extend(directive name, text) may append sources of its own, each
// with its leading space (a served page's nonces and script hashes): the text is written once, in
// one pass.
template<typename Extend>
std::string policy_text(SecurityPolicy policy, Extend extend)
{
    std::string text;
    for (auto const& directive : policy) {
        if (!text.empty())
            text += "; ";
        text += directive.name;
        for (auto const source : directive.sources)
            (text += ' ') += source;
        extend(directive.name, text);
    }
    return text;
}

inline std::string policy_text(SecurityPolicy policy)
{
    return policy_text(policy, [](std::string_view, std::string&) {});
}

}
