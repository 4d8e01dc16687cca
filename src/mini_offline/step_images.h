#pragma once

#include "common/result.h"
#include "mini_offline/media_urls.h"
#include "mini_public_data/public_client.h"
#include "tasks/change_counter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::mini_offline {

inline constexpr std::string_view image_unreachable_text = "步骤图暂时无法下载，请检查网络后重试";
inline constexpr std::string_view image_unavailable_text_format = "步骤图暂时不可用（{}）";
inline constexpr std::string_view image_too_large_text = "步骤图超过安全大小限制";
inline constexpr std::string_view image_broken_text = "步骤图下载中断，请重试";
inline constexpr std::string_view image_unrecognised_text = "步骤图格式无法识别";
inline constexpr std::string_view image_accept = "image/webp,image/*;q=0.8";
inline constexpr std::uint64_t image_limit = 12 * 1024 * 1024;

struct DownloadedImage {
    std::string bytes;
    std::string mime;
};

// The first candidate that answers a whole image of a known type. An image beyond the limit,
// declared or read, ends the download at once; otherwise the last candidate's failure is answered.
// A completed cancel watcher answers the save's cancel text.
Result<DownloadedImage> download_step_image(mini_public_data::PublicClient const& client,
    ImageCandidates const& candidates, tasks::ChangeCounter::Watcher const& cancel);

}
