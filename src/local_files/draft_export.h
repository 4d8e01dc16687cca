#pragma once

#include "common/result.h"
#include "platform/files/files.h"
#include "records/json_value.h"
#include "records/record_form.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kavrion::local_files {

// Where an exported draft was written.
struct DraftExportResult {
    std::string path; // the whole path
    std::string file_name;
};

inline constexpr std::array<std::string_view, 13> draft_map_ids { "ascent", "abyss", "bind", "breeze", "corrode",
    "fracture", "haven", "icebox", "lotus", "pearl", "split", "summit", "sunset" };
inline constexpr std::size_t draft_object_limit = 1000;
inline constexpr std::size_t draft_byte_limit = 2'000'000; // of the written text; the message says "2 MB"
inline constexpr std::size_t draft_id_part_limit = 64;

inline constexpr std::string_view draft_not_object_text = "草稿格式无效";
inline constexpr std::string_view draft_version_or_map_text = "草稿版本或地图无效";
inline constexpr std::string_view draft_objects_missing_text = "草稿对象列表无效";
inline constexpr std::string_view draft_objects_invalid_text = "草稿最多包含 1000 个有效对象";
inline constexpr std::string_view draft_id_missing_text = "草稿缺少编号";
inline constexpr std::string_view draft_too_large_text = "草稿超过 2 MB，请减少内容后导出";
inline constexpr std::string_view downloads_inaccessible_text = "下载目录暂时无法访问";
inline constexpr std::string_view export_file_exists_text = "这个导出文件已存在，请重试";
inline constexpr std::string_view export_file_not_created_text = "无法创建导出文件，请检查下载目录权限";
inline constexpr std::string_view export_write_failed_text = "草稿导出失败，请检查磁盘空间后重试";

// "Kavrion-Strategy-<id part>-<stamp>.json": the id's file-name characters (at most 64), or
// "draft" when it has none.
std::string draft_file_name(std::string_view id, std::uint64_t stamp);

// The draft as it is written: checked in the order of the texts above, then pretty-printed with
// two-space indentation and the members of every object in the byte order of their keys.
Result<std::string> draft_export_text(records::JsonValue const& draft);

// The blocking body of the export: checks and prints the draft, creates the Downloads folder and
// writes a new file in it, named with the stamp (nanoseconds since 1970). An existing file is never
// replaced, and a file that cannot be written whole is removed again.
Result<DraftExportResult> write_draft_export_file(
    files::Files& files, std::filesystem::path const& downloads, records::JsonValue const& draft, std::uint64_t stamp);

}

namespace kavrion::records {

template<>
struct RecordForm<local_files::DraftExportResult> {
    static constexpr std::string_view name = "DraftExportResult";
    static constexpr auto fields = std::tuple {
        field("path", &local_files::DraftExportResult::path),
        field("fileName", &local_files::DraftExportResult::file_name),
    };
};

}
