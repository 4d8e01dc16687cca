#pragma once

// Finding a Wallpaper Engine of this user in this session among the running processes.

#include "desktop_preview/preview_clock.h"
#include "platform/drives/drives.h"
#include "platform/processes/processes.h"

#include <memory>
#include <string>
#include <variant>

namespace kavrion::desktop_preview {

struct EngineFound {
    std::unique_ptr<processes::WatchedProcess> process;
    std::string image_path; // the program's Windows path
};

struct EngineRefused {
    std::string reason;
};

struct EngineNotFound { };

using EngineSearch = std::variant<EngineFound, EngineRefused, EngineNotFound>;

inline constexpr std::size_t largest_process_walk = 16'384;

// Walks the processes in the system's order; the first one named wallpaper32.exe or
// wallpaper64.exe in our session that runs as our user, from a plain local program file, is found.
// A process of ours that cannot be looked at ends the walk with its reason.
EngineSearch find_wallpaper_engine_process(
    processes::Processes& processes, drives::Drives& drives, std::uint32_t own_session, PreviewClock const& clock);

}
