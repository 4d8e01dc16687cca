#pragma once

#include "commands/command_entry.h"
#include "common/result.h"
#include "local_files/draft_export.h"
#include "records/json_value.h"

#include <span>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::local_files {

inline constexpr std::string_view downloads_unknown_text = "无法找到当前用户的下载目录";
inline constexpr std::string_view clock_unavailable_text = "系统时间不可用";
inline constexpr std::string_view export_incomplete_text = "导出任务未完成，请重试";

// Writes the draft into a new file in the user's Downloads folder, on the blocking pool.
Result<DraftExportResult> export_tactics_draft(shell::App& app, files::Files& files, records::JsonValue const& draft);

// The command export_tactics_draft, from the main page: any JSON value as the draft.
std::span<commands::CommandEntry const> local_files_commands();

}
