#pragma once

#include "common/result.h"
#include "platform/files/files.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

// Writing the files of a copy being staged.
namespace kavrion::mini_offline {

inline constexpr std::string_view file_write_failed_text = "无法写入离线文件，请检查磁盘空间";

// Creates or truncates the file, writes all of data and flushes it.
Result<void> write_offline_file(files::Files& files, std::filesystem::path const& path, std::string_view data);

// Adds data's length to the copy's running count, which keeps the sum even when the file is
// refused; writes the file only while the count stays within the store's size limit.
Result<void> write_staged_file(files::Files& files, std::filesystem::path const& folder, std::string_view name,
    std::string_view data, std::uint64_t& running_count);

}
