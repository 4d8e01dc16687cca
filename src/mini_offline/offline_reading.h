#pragma once

#include "common/result.h"
#include "mini_offline/offline_state.h"
#include "records/offline_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading stored copies back for the panel and the card.
namespace kavrion::mini_offline {

inline constexpr std::string_view not_stored_text = "这个点位还没有保存到本机";
inline constexpr std::string_view image_not_stored_text = "这张步骤图没有保存到本机";
inline constexpr std::string_view image_damaged_text = "离线图片已损坏，请重新保存";
inline constexpr std::string_view copy_damaged_text = "离线副本已损坏，请重新保存";
inline constexpr std::string_view file_missing_text = "离线文件不存在，请重新保存";
inline constexpr std::string_view file_damaged_text = "离线文件已损坏，请重新保存";
inline constexpr std::string_view file_unreadable_text = "无法读取离线文件";

// The largest "detail.json" read back.
inline constexpr std::size_t detail_limit_bytes = 2'097'152;
// A copy's opening time is refreshed only when more than this has passed since the stored one.
inline constexpr std::uint64_t opening_refresh_ms = 60'000;

// The bytes of a stored image: the step image with index, or the preview without one. They must
// have the size the entry recorded and begin like one of the known image types.
Result<std::string> read_offline_image(Offline& offline, std::uint32_t lineup_id, std::optional<std::uint32_t> index);

// The stored detail of a lineup with its entry, and the opening recorded in the entry.
Result<records::offline::OfflineDetail> open_offline_detail(Offline& offline, std::uint32_t lineup_id);

}
