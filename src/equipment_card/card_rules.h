/*
 * Holds the numbers and the user-facing texts of the card's decode, save dialog and write steps.
 * The size limits are chained, so each later bound follows from an earlier one.
 */
#pragma once

// The equipment card export's limits and texts, each in one place.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavrion::equipment_card {

// It is 22 bytes long: data_url_bytes adds exactly this, and the decoder strips it before Base64
// decoding.
inline constexpr std::string_view png_data_url_prefix = "data:image/png;base64,";

namespace card_limit {
    // 16 MiB of Base64 text after the prefix.
    inline constexpr std::size_t data_url_bytes = 16 * 1024 * 1024 + png_data_url_prefix.size();
    // The length of the PNG signature, so the signature check always has eight bytes to look at.
    inline constexpr std::size_t min_file_bytes = 8;
    // Three quarters of the 16 MiB of Base64 text, the most that text can decode to: 16 MiB × 3 /
    // 4 = 12 MiB.
    inline constexpr std::size_t max_file_bytes = 12 * 1024 * 1024;
    inline constexpr std::uint32_t width = 1080;
    inline constexpr std::uint32_t height = 1440;
    // Well above the widest decoded picture: at 8 bytes per pixel, 1080 × 1440 × 8 = 12,441,600
    // bytes, against 33,554,432.
    inline constexpr std::uint64_t decoder_memory_bytes = 32 * 1024 * 1024;
    // The picture in its own format: 16-bit RGBA, the widest, is exactly this.
    inline constexpr std::uint64_t stored_pixel_bytes = std::uint64_t { width } * height * 8;
    inline constexpr std::size_t max_encoded_bytes = 12 * 1024 * 1024;
    // The save dialog's path buffer, its terminator included.
    inline constexpr std::size_t path_units = 32768;
}

namespace card_text {
    inline constexpr std::string_view data_url_too_long = "图片超过保存大小限制，请关闭壁纸后重试";
    inline constexpr std::string_view not_png_data_url = "仅支持保存装备卡片的 PNG 图片";
    inline constexpr std::string_view invalid_base64 = "图片数据无效";
    inline constexpr std::string_view bad_file = "图片格式或大小无效";
    inline constexpr std::string_view unreadable = "图片无法读取";
    // It writes the size out in its own words, so it must change together with width and height.
    inline constexpr std::string_view wrong_size = "装备卡片必须是 1080 × 1440 图片";
    inline constexpr std::string_view incomplete = "图片内容不完整，请重新生成";
    inline constexpr std::string_view not_encoded = "图片无法转换为 PNG";
    inline constexpr std::string_view encoded_too_large = "图片超过保存大小限制";

    inline constexpr std::string_view no_window = "客户端窗口不可用";
    inline constexpr std::string_view dialog_failed = "保存窗口未能打开，请重试";
    inline constexpr std::string_view name_too_long = "保存文件名无效";
    inline constexpr std::string_view not_png_name = "请选择以 .png 结尾的图片文件名";
    inline constexpr std::string_view folder_or_link = "请选择普通 PNG 文件，不能覆盖文件夹或链接";

    inline constexpr std::string_view no_folder = "保存位置无效";
    inline constexpr std::string_view no_clock = "系统时间不可用";
    inline constexpr std::string_view not_created = "无法创建图片，请检查所选目录权限";
    inline constexpr std::string_view not_written = "图片保存失败，请检查剩余磁盘空间后重试";
    inline constexpr std::string_view not_replaced = "无法完成图片保存，请检查文件是否正在使用或目录权限";
}

namespace save_dialog_text {
    inline constexpr std::string_view title = "保存装备图片";
    inline constexpr std::string_view suggested_name = "Kavrion-我的桌面装备.png";
    inline constexpr std::string_view filter_name = "PNG 图片";
    inline constexpr std::string_view filter_pattern = "*.png";
    inline constexpr std::string_view default_extension = "png";
}

}
