#pragma once

#include "mini_offline/offline_state.h"

#include <cstdint>
#include <string_view>

namespace kavrion::shell {
class App;
}

// The store's one background task: it turns the waiting save requests, front first, into stored
// copies, and reports their progress and their ends with "mini:offline".
namespace kavrion::mini_offline {

inline constexpr std::string_view withdrawn_lineup_text = "这个点位已下线，已删除本机副本";
inline constexpr std::string_view staging_failed_text = "无法创建离线目录，请检查磁盘空间";

// Works the queue until the application's tasks begin to stop, waiting for the store's wake
// between requests. Stopping also cancels the running job.
void offline_save_worker(shell::App& app, Offline& offline);

// Records the running download's progress in the store and announces it.
void report_download_progress(
    shell::App& app, Offline& offline, std::uint32_t lineup_id, std::uint32_t done, std::uint32_t total);

}
