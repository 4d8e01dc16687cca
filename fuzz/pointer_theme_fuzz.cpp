// Reads arbitrary bytes as the X server's resource text and as the record of the desktop's earlier
// pointer theme. Setting the theme resource must read back as that value and keep the other
// resources; removing it must leave none; a record read back must write out the same record.
#include "platform/pointer_theme/earlier_theme.h"
#include "platform/pointer_theme/resource_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion::pointer_theme;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    constexpr std::string_view other = "Xft.dpi";
    auto const kept = resource_value(text, other);

    auto const set = merge_resource(text, theme_resource_name, "kavrion-0123456789abcdef");
    if (resource_value(set, theme_resource_name) != "kavrion-0123456789abcdef" || resource_value(set, other) != kept)
        std::abort();
    auto const removed = merge_resource(set, theme_resource_name, std::nullopt);
    if (resource_value(removed, theme_resource_name) || resource_value(removed, other) != kept)
        std::abort();
    if (merge_resource(removed, theme_resource_name, std::nullopt) != removed)
        std::abort();

    if (auto const earlier = parse_earlier_theme(text)) {
        if (parse_earlier_theme(earlier_theme_text(*earlier)) != earlier)
            std::abort();
        (void)inherited_theme(*earlier);
    }
    return 0;
}
