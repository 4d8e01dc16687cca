// Reads arbitrary bytes as a lineup's public detail, for the lineup the detail names (or 1). An
// accepted detail is stored as sorted compact JSON within its limit that reads back as the same
// lineup, with at most forty images in rising order of position.
#include "mini_offline/lineup_detail.h"
#include "records/json_value.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

using namespace kavrion;

namespace {

std::uint32_t asked_id(records::JsonValue const& detail)
{
    if (!detail.is_object() || !detail.contains("lineup") || !detail["lineup"].is_object())
        return 1;
    auto const& id = detail["lineup"].value("id", records::JsonValue());
    if (id.is_number_unsigned() && id.get<std::uint64_t>() <= UINT32_MAX)
        return static_cast<std::uint32_t>(id.get<std::uint64_t>());
    return 1;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const detail = records::parse_json_value({ reinterpret_cast<char const*>(data), size });
    if (!detail)
        return 0;
    auto const parsed = mini_offline::offline_entry_from_detail(*detail, asked_id(*detail));
    if (!parsed)
        return 0;
    if (parsed->detail.size() > mini_offline::stored_detail_limit)
        std::abort();
    auto const stored = records::parse_json_value(parsed->detail);
    if (!stored || nlohmann::json(*stored) != nlohmann::json((*detail)["lineup"]))
        std::abort();
    if (parsed->images.size() > mini_offline::image_element_limit || (parsed->images.empty() && !parsed->preview))
        std::abort();
    for (std::size_t i = 1; i < parsed->images.size(); ++i) {
        if (parsed->images[i - 1].index >= parsed->images[i].index)
            std::abort();
    }
    return 0;
}
