#pragma once

// Asking a running Wallpaper Engine for its current wallpaper: its own program started once more
// with "-control getWallpaper", its standard output polled until it ends.

#include "common/result.h"
#include "desktop_preview/preview_clock.h"
#include "platform/drives/drives.h"
#include "platform/processes/processes.h"

#include <chrono>
#include <string>

namespace kavrion::desktop_preview {

struct EngineExchange {
    std::chrono::milliseconds poll_interval { 15 };
    std::chrono::seconds answer_budget { 3 }; // from the start of the query
};

// The answer's bytes, or the reason there is none. The started program never outlives the call.
Result<std::string> query_wallpaper_engine(processes::Processes& processes, drives::Drives& drives,
    processes::WatchedProcess& engine, std::string_view image_path, PreviewClock const& clock,
    EngineExchange const& exchange);

}
