#pragma once

#include "commands/command_entry.h"
#include "common/result.h"
#include "desktop/desktop_status.h"
#include "platform/files/files.h"
#include "records/desktop_preferences.h"

#include <span>
#include <string_view>

namespace kavrion::opener {
struct UrlOpener;
}

namespace kavrion {

struct DesktopState;

inline constexpr std::string_view desktop_preferences_unavailable_text = "桌面偏好暂时不可用";
inline constexpr std::string_view preferences_not_savable_text = "桌面偏好目录不可用，无法保存设置";
inline constexpr std::string_view preferences_update_failed_text = "桌面偏好更新失败，请重试";
inline constexpr std::string_view browser_unavailable_text = "浏览器暂时无法打开";

// Saves the preferences, then switches the shortcut to match, then records both; changes take
// apply_lock for their whole run, so they never interleave. Blocking: runs on the blocking pool.
Result<DesktopStatus> apply_desktop_preferences(
    DesktopState& desktop, files::Files& files, records::DesktopPreferences const& preferences);

// Opens an https link of the official site, in its normalised form, in the user's browser; nothing
// else is ever handed to the system.
Result<void> open_external(opener::UrlOpener& opener, std::string_view url);

// The commands of the main page: get_desktop_preferences and set_desktop_preferences reply the
// DesktopStatus; desktop_quit quits; open_external opens a link.
std::span<commands::CommandEntry const> desktop_commands();

}
