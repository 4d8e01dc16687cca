#pragma once

// The whole preview: where the wallpaper comes from (a running Wallpaper Engine of ours, else the
// wallpaper setting), its thumbnail or the reason there is none, and the computer's name. It never
// fails as a whole.

#include "desktop_preview/preview_clock.h"
#include "desktop_preview/wallpaper_engine_query.h"
#include "desktop_preview/wallpaper_preview.h"
#include "platform/drives/drives.h"
#include "platform/processes/processes.h"
#include "platform/registry/registry.h"
#include "platform/system_info/system_info.h"
#include "platform/wallpaper/desktop_background.h"

namespace kavrion::desktop_preview {

struct PreviewLayers {
    drives::Drives& drives;
    processes::Processes& processes;
    registry::Registry& registry;
    wallpaper::DesktopBackground& background;
    system_info::SystemInfo& system;
    EngineExchange exchange {};
};

// The clock is taken first; its start instant is the preview's T0.
DesktopPreview desktop_wallpaper_probe(PreviewLayers const& layers, PreviewClock const& clock);

}
