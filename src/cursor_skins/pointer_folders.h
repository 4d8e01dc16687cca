#pragma once

// The pack folders: each applied pack's pointer files in a folder of their own, named after their
// bytes, that comes into being whole by one rename and is reused while its bytes are unchanged.

#include "common/result.h"
#include "cursor_skins/cursor_render.h"
#include "platform/files/files.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kavrion::cursor_skins {

inline constexpr std::string_view pointer_root_name = "cursors";

// The pointers could not be written whole, and nothing of the user's settings changed.
inline constexpr std::string_view pointer_files_not_written_text = "指针文件未能写入磁盘，未改动系统设置";

// The application's local data folder, or "无法找到Kavrion数据目录".
Result<std::filesystem::path> cursor_data_dir();

std::filesystem::path cursor_pointer_root(std::filesystem::path const& data_dir);

// FNV-1a (64 bits) over each file's name followed by its content, in list order.
std::uint64_t cursor_pack_hash(std::span<PointerFile const> files);

// The folder that holds exactly these files afterwards: reused when it already does, repaired file
// by file when it holds other bytes, else made in a staging folder and renamed into place.
Result<std::filesystem::path> cursor_pointer_folder(files::Files& files, std::filesystem::path const& data_dir,
    std::string_view pack_id, std::span<PointerFile const> pointer_files);

// Every file of the list is in the folder with exactly its bytes; other files do not matter.
bool cursor_bytes_identical(
    files::Files& files, std::filesystem::path const& folder, std::span<PointerFile const> pointer_files);

}
