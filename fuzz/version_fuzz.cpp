// Version texts as an update manifest gives them: the input is one version, then optionally a line
// break and a second. A version that parses is written exactly as it was given (the form has no
// other spelling), and precedence is a consistent order, as is the update order that build metadata
// extends it to.
#include "client_update/update_version.h"
#include "config/semantic_version.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kavrion;
using config::SemanticVersion;

namespace {

std::string text_of(SemanticVersion const& version)
{
    std::string text
        = std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
    if (!version.pre_release.empty())
        text += "-" + version.pre_release;
    if (!version.build.empty())
        text += "+" + version.build;
    return text;
}

void check_order(SemanticVersion const& a, SemanticVersion const& b, std::string_view input)
{
    auto const forward = a <=> b;
    auto const backward = b <=> a;
    if ((forward < 0) != (backward > 0) || (forward == 0) != (backward == 0))
        fuzz::fault("precedence that is not an order", input);
    bool const same_precedence
        = a.major == b.major && a.minor == b.minor && a.patch == b.patch && a.pre_release == b.pre_release;
    if ((forward == 0) != same_precedence)
        fuzz::fault("versions equal in precedence that differ in more than build metadata", input);
    if (client_update::compare_update_version(a, b) && client_update::compare_update_version(b, a))
        fuzz::fault("two versions each offered over the other", input);
    if (client_update::compare_update_version(a, a))
        fuzz::fault("a version offered over itself", input);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    auto const line_break = input.find('\n');
    auto const first_text = input.substr(0, line_break);
    auto const first = config::parse_semantic_version(first_text);
    if (first) {
        if (text_of(*first) != first_text)
            fuzz::fault("a version written otherwise than it was given", first_text);
        check_order(*first, *first, input);
    }
    if (line_break == std::string_view::npos)
        return 0;
    auto const second = config::parse_semantic_version(input.substr(line_break + 1));
    if (first && second)
        check_order(*first, *second, input);
    return 0;
}
