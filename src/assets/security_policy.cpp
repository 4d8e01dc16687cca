/*
 * Writes a policy as header text and appends the additions to the script-src and style-src
 * directives, after their configured sources.
 */
#include "assets/security_policy.h"

namespace kavrion::assets {

namespace {

    constexpr std::string_view script_directive = "script-src";
    constexpr std::string_view style_directive = "style-src";

    // Names are compared exactly, so any other directive, or a differently cased name, gets no
    // additions.
    std::vector<std::string> const* additions_for(std::string_view directive, PolicyAdditions const& additions)
    {
        if (directive == script_directive)
            return &additions.script_sources;
        if (directive == style_directive)
            return &additions.style_sources;
        return nullptr;
    }

}

std::string policy_text(SecurityPolicy policy, PolicyAdditions const& additions)
{
    std::string text;
    // For script-src 'self' with the script addition 'nonce-1', the directive reads "script-src
    // 'self' 'nonce-1'".
    for (auto const& directive : policy) {
        if (!text.empty())
            text += "; ";
        text += directive.name;
        for (auto const source : directive.sources)
            (text += ' ') += source;
        if (auto const* extra = additions_for(directive.name, additions)) {
            for (auto const& source : *extra)
                (text += ' ') += source;
        }
    }
    return text;
}

}
