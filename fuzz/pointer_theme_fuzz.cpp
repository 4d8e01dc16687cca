// Reads arbitrary bytes as the X server's resource text and as the record of the desktop's earlier
// pointer theme. Setting the theme resource must read back as that value and keep the other
// resources; removing it must leave none, and removing it again nothing more; putting the earlier
// line back (or removing ours where there was none) must give the text back byte for byte; a record
// read back must write out the same record.
#include "platform/pointer_theme/earlier_theme.h"
#include "platform/pointer_theme/resource_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion::pointer_theme;

namespace {

void check_resources(std::string_view text)
{
    constexpr std::string_view other = "Xft.dpi";
    constexpr std::string_view ours = "kavrion-0123456789abcdef";
    auto const kept = resource_value(text, other);
    auto const earlier = resource_line(text, theme_resource_name);

    auto const set = merge_resource_line(text, theme_resource_name, written_resource_line(theme_resource_name, ours));
    if (resource_value(set, theme_resource_name) != ours || resource_value(set, other) != kept)
        std::abort();
    auto const removed = merge_resource_line(set, theme_resource_name, std::nullopt);
    if (resource_value(removed, theme_resource_name) || resource_value(removed, other) != kept)
        std::abort();
    if (merge_resource_line(removed, theme_resource_name, std::nullopt) != removed)
        std::abort();

    // Where the text held one theme line the merge takes (it adds it to an empty text), or none,
    // putting it back restores the text.
    bool const takes_earlier = !earlier || !merge_resource_line({}, theme_resource_name, earlier).empty();
    if (takes_earlier && merge_resource_line(text, theme_resource_name, earlier) == text
        && merge_resource_line(set, theme_resource_name, earlier) != text)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    check_resources(text);
    if (auto const earlier = parse_earlier_theme(text)) {
        if (parse_earlier_theme(earlier_theme_text(*earlier)) != earlier)
            std::abort();
        (void)inherited_theme(*earlier);
    }
    return 0;
}
