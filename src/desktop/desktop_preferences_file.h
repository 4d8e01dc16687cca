#pragma once

#include "common/result.h"
#include "platform/files/files.h"
#include "records/desktop_preferences.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion {

inline constexpr std::string_view desktop_settings_file_name = "desktop-settings.json";
inline constexpr std::size_t max_desktop_settings_bytes = 4096;
inline constexpr records::DesktopPreferences default_desktop_preferences { true, true };

// Loader texts: the defaults are used and start-up goes on.
inline constexpr std::string_view preferences_folder_unresolved_text = "桌面偏好目录不可用，本次设置无法保存";
inline constexpr std::string_view preferences_unreadable_text = "无法读取桌面偏好，暂时使用默认设置";
inline constexpr std::string_view preferences_invalid_text = "桌面偏好文件无效，暂时使用默认设置";

// Saver texts: the change is refused.
inline constexpr std::string_view preferences_no_parent_text = "桌面偏好目录不可用";
inline constexpr std::string_view preferences_folder_not_created_text = "无法创建桌面偏好目录";
inline constexpr std::string_view preferences_not_serialised_text = "无法保存桌面偏好";
inline constexpr std::string_view preferences_not_opened_text = "无法保存桌面偏好，请检查磁盘空间或目录权限";
inline constexpr std::string_view preferences_not_written_text = "无法写入桌面偏好，请检查磁盘空间";
inline constexpr std::string_view desktop_preferences_retry_text = "无法更新桌面偏好，请稍后重试";

struct LoadedDesktopPreferences {
    std::optional<std::filesystem::path> settings_path;
    records::DesktopPreferences preferences = default_desktop_preferences;
    std::optional<std::string> error;
};

// Reads "desktop-settings.json" in the application's local folder (none when that folder could not
// be resolved). A missing file gives the defaults without an error; a file that cannot be used
// gives them with one. Never writes.
LoadedDesktopPreferences load_desktop_preferences(
    files::Files& files, std::optional<std::filesystem::path> const& folder);

// Writes the file through a temporary of its own, flushed, then moved over it: afterwards it is
// the old complete file or the new one.
Result<void> save_desktop_preferences(
    files::Files& files, std::filesystem::path const& path, records::DesktopPreferences const& preferences);

}
