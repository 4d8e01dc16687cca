#pragma once

// One pointer change at a time: in this process, and across processes through a lock file in the
// local data folder, so that the start-up restore of a second process never runs beside the
// client's own pointer work. The commands only try it; the start-up restore waits for it.

#include "common/guarded.h"
#include "common/unique_fd.h"
#include "platform/files/files.h"

#include <filesystem>
#include <optional>
#include <variant>

namespace kavrion::cursor_skins {

// Held while it lives. A body that throws while holding it marks the lock for the rest of the
// process: every later try then finds it busy.
class CursorSettingsHold {
public:
    CursorSettingsHold(Guarded<std::monostate>::Guard guard, UniqueFd file);

private:
    Guarded<std::monostate>::Guard m_guard; // released last
    UniqueFd m_file; // closing it releases the other processes
};

// Busy (none) when this process or another holds it, or when it is marked. Without a data folder,
// or when the lock file cannot be opened, the process's own lock alone.
std::optional<CursorSettingsHold> cursor_settings_try_lock(
    files::Files& files, std::optional<std::filesystem::path> const& data_dir);

// Waits for both.
CursorSettingsHold cursor_settings_wait(files::Files& files, std::optional<std::filesystem::path> const& data_dir);

}
