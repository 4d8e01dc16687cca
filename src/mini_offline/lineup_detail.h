#pragma once

#include "common/result.h"
#include "mini_offline/media_urls.h"
#include "records/json_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turning a lineup's public detail into what a stored copy keeps and downloads.
namespace kavrion::mini_offline {

inline constexpr std::string_view detail_unrecognised_text = "点位详情格式无法识别";
inline constexpr std::string_view detail_withdrawn_text = "这个点位已下线或暂时不可用";
inline constexpr std::string_view detail_without_images_text = "这个点位没有可保存的教学图片";
inline constexpr std::string_view detail_too_large_text = "点位详情超过安全大小限制";
inline constexpr std::string_view published_status = "已发布";

inline constexpr std::size_t stored_detail_limit = 2 * 1024 * 1024;
// Only the first elements of "images" are looked at.
inline constexpr std::size_t image_element_limit = 40;

struct ImageSource {
    std::uint32_t index = 0; // the element's position in "images", every element counted
    ImageCandidates candidates;
    bool operator==(ImageSource const&) const = default;
};

struct ParsedDetail {
    std::string detail; // the "lineup" object, compact, keys sorted
    std::string title;
    std::string map_id;
    std::string agent_id;
    std::string ability_id;
    std::string side;
    std::optional<std::string> site;
    std::string content_type;
    std::string updated_at_iso;
    std::vector<ImageSource> images;
    std::optional<ImageCandidates> preview; // only when images is empty
};

// The copy of lineup_id that the detail describes, or the text of the first check it fails.
Result<ParsedDetail> offline_entry_from_detail(records::JsonValue const& detail, std::uint32_t lineup_id);

// The usable images among the first elements of "images", in order.
std::vector<ImageSource> collect_image_sources(records::JsonValue const& images);

}
