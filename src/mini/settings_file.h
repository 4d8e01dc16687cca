#pragma once

#include "common/result.h"
#include "platform/files/files.h"
#include "records/mini_records.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::size_t max_settings_file_bytes = 8192;

inline constexpr std::string_view settings_unavailable_text = "设置暂时不可用";
inline constexpr std::string_view settings_folder_missing_text = "设置目录不可用";
inline constexpr std::string_view settings_folder_not_created_text = "无法创建设置目录";
inline constexpr std::string_view settings_not_saved_text = "无法保存设置";
inline constexpr std::string_view settings_not_written_text = "无法写入设置";
inline constexpr std::string_view settings_not_replaced_text = "无法更新设置文件";

// The settings file as the set-up reads it, never failing: the defaults and no position in
// smoke-test mode (the file is not touched), and for a file that is missing, a folder, a link, over
// 8192 bytes, unreadable, not the record or against the rules. A bad file is left as it is.
records::mini::SavedData load_mini_settings_file(files::Files& files, std::filesystem::path const& path, bool smoke);

// Writes the settings file through a temporary of its own; a failed save leaves the file as it was.
Result<void> save_mini_settings_file(
    files::Files& files, std::filesystem::path const& path, records::mini::SavedData const& data);

// Saves the current settings and the ball's saved position through the application's files. Nothing
// is written in smoke-test mode.
Result<void> save_mini_settings(shell::App& app);

}
