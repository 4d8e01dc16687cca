#pragma once

#include "commands/command_entry.h"
#include "common/result.h"

#include <cstddef>
#include <span>
#include <string_view>

// The offline store's commands. Every one takes the store's lock and its files on the blocking
// pool or on a task, never on the main thread; a store operation's events go out before the reply.
namespace kavrion::mini_offline {

inline constexpr std::string_view window_not_allowed_text = "这个窗口不能管理离线点位";
inline constexpr std::string_view card_save_origin_text = "副屏点位卡只能重新下载临时副本";
inline constexpr std::string_view invalid_lineup_text = "点位编号无效";
inline constexpr std::string_view invalid_step_text = "步骤编号无效";
inline constexpr std::string_view catalogue_too_large_text = "点位目录过大，已跳过离线核对";
inline constexpr std::string_view operation_lost_text = "离线操作未完成，请重试";
inline constexpr std::string_view detail_lost_text = "无法读取离线副本";
inline constexpr std::string_view image_lost_text = "无法读取离线图片";

// Step images 0 to 39 can be read.
inline constexpr std::uint32_t step_index_limit = 40;
// The longest list of published lineups that is reconciled.
inline constexpr std::size_t published_limit = 20'000;

// The store's rows: offline_status, offline_save, offline_remove, offline_unfavorite, offline_clear,
// offline_cancel, offline_reconcile, offline_read_detail and offline_read_image.
std::span<commands::CommandEntry const> mini_offline_commands();

}
