/*
 * Gathers the fixed Chinese reason texts returned by the file gate, the thumbnailer and the probe.
 */
#pragma once

// Every reason text of the desktop preview, in one place. A reason ends up in the preview's
// "reason" and is shown to the user as it stands.

#include <string_view>

namespace kavrion::desktop_preview::texts {

// The file gate.
inline constexpr std::string_view not_local = "仅支持本地静态壁纸预览";
// Returned when a folder on the way, or the file itself, is missing or a link.
inline constexpr std::string_view not_plainly_reachable = "壁纸不在可直接读取的本地位置";
inline constexpr std::string_view file_unreadable = "壁纸文件暂时无法读取";
inline constexpr std::string_view location_unknown = "壁纸文件位置无法确认";
inline constexpr std::string_view file_unavailable = "壁纸文件暂时不可用";
// Also given for empty and non-regular files, not only for files over the limit.
inline constexpr std::string_view file_too_large = "壁纸文件过大或不可用";

// The thumbnail.
inline constexpr std::string_view timed_out = "壁纸预览读取超时";
inline constexpr std::string_view format_unsupported = "暂不支持这种壁纸格式";
inline constexpr std::string_view header_refused = "壁纸格式或尺寸暂不支持";
inline constexpr std::string_view picture_too_large = "壁纸尺寸过大，暂时无法预览";
inline constexpr std::string_view not_decodable = "壁纸暂时无法解码";
inline constexpr std::string_view not_encodable = "壁纸预览生成失败";

// The probe.
inline constexpr std::string_view source_unknown = "暂时无法确认当前桌面壁纸来源";
inline constexpr std::string_view engine_not_openable = "Wallpaper Engine 正在运行，但暂时无法读取预览";
inline constexpr std::string_view engine_user_unknown = "Wallpaper Engine 用户信息暂时不可用";
inline constexpr std::string_view engine_image_unavailable = "Wallpaper Engine 安装位置暂时不可用";
inline constexpr std::string_view engine_changed = "Wallpaper Engine 进程状态已变化";
inline constexpr std::string_view engine_image_not_local = "Wallpaper Engine 安装位置暂不支持预览";
// Given when the engine ended before it was asked, or while a Ready thumbnail was being made.
inline constexpr std::string_view engine_ended = "Wallpaper Engine 已退出，请刷新后重试";
inline constexpr std::string_view setting_unreadable = "暂时无法读取系统壁纸";
inline constexpr std::string_view setting_path_unusable = "壁纸路径不可用";
inline constexpr std::string_view no_static_wallpaper = "当前系统没有可预览的静态壁纸";
inline constexpr std::string_view engine_folder_unavailable = "Wallpaper Engine 安装位置不可用";
inline constexpr std::string_view engine_cannot_answer = "Wallpaper Engine 暂时无法提供当前壁纸";
inline constexpr std::string_view engine_answer_unavailable = "Wallpaper Engine 预览响应不可用";
inline constexpr std::string_view engine_answer_too_large = "Wallpaper Engine 返回的壁纸信息过大";
inline constexpr std::string_view engine_no_answer = "Wallpaper Engine 未返回当前壁纸";
inline constexpr std::string_view engine_answer_timed_out = "Wallpaper Engine 预览读取超时，可稍后刷新";
inline constexpr std::string_view engine_answer_unusable = "Wallpaper Engine 返回的壁纸信息不可用";
// Used both by the answer parser for a non-plain path and by the probe when a folder on the way is
// missing or a link.
inline constexpr std::string_view engine_wallpaper_not_local = "Wallpaper Engine 当前壁纸不在可预览的本地位置";
inline constexpr std::string_view engine_project_folder_unavailable = "Wallpaper Engine 壁纸目录不可用";
// Any failure reading project.json ends here, whatever the file gate's own reason was.
inline constexpr std::string_view project_unreadable = "当前动态壁纸没有可读取的项目预览";
inline constexpr std::string_view project_too_large = "Wallpaper Engine 壁纸信息过大或不可用";
inline constexpr std::string_view project_not_json = "Wallpaper Engine 壁纸信息不可用";
inline constexpr std::string_view project_without_preview = "当前动态壁纸没有提供静态预览";
// A name over 1,024 bytes, one starting with a slash, or one that fails the plain-path check.
inline constexpr std::string_view preview_name_unusable = "Wallpaper Engine 壁纸预览路径不可用";
inline constexpr std::string_view preview_format_unsupported = "当前动态壁纸的静态预览格式暂不支持";
inline constexpr std::string_view preview_unreadable = "当前动态壁纸的静态预览暂时不可用";
// The preview file really lies outside the folder of project.json.
inline constexpr std::string_view preview_outside_project = "Wallpaper Engine 壁纸预览不在当前项目内";

}
