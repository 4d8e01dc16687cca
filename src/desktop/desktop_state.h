#pragma once

#include "common/guarded.h"
#include "desktop/desktop_status.h"
#include "platform/hotkeys/global_shortcuts.h"
#include "platform/tray/tray.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

namespace kavrion {

// The main window's ties to the desktop, managed once by setup_desktop_integration outside the
// smoke-test mode. Lock order: apply_lock before status.
struct DesktopState {
    std::optional<std::filesystem::path> settings_path; // none when the folder was not resolvable
    Guarded<DesktopStatus> status;
    Guarded<std::monostate> apply_lock; // held for the whole of one preference change
    bool shortcuts_ready = false; // the global-shortcut facility was installed
    std::atomic<bool> quitting { false }; // set by every quit path before the exit is asked for

    std::unique_ptr<hotkeys::GlobalShortcuts> shortcuts; // present exactly when shortcuts_ready
    std::unique_ptr<tray::Tray> tray; // lives until the process ends
};

}
