#pragma once

// The reply of the desktop preview: the computer's name and the wallpaper, ready as a small PNG in
// a data URL or unavailable with one reason.

#include "records/record_form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::desktop_preview {

enum class PreviewStatus : std::uint8_t { Ready, Unavailable };
enum class WallpaperSource : std::uint8_t { Windows, WallpaperEngine };

// Ready exactly when the data URL and the size are there and the reason is not.
struct WallpaperPreview {
    PreviewStatus status = PreviewStatus::Unavailable;
    WallpaperSource source = WallpaperSource::Windows;
    std::optional<std::string> data_url;
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    std::optional<std::string> reason;
    bool operator==(WallpaperPreview const&) const = default;
};

struct DesktopPreview {
    std::optional<std::string> device_name;
    WallpaperPreview wallpaper;
};

WallpaperPreview unavailable_wallpaper(WallpaperSource source, std::string_view reason);

std::string desktop_preview_to_json(DesktopPreview const& preview);

}

namespace kavrion::records {

template<>
struct EnumForm<desktop_preview::PreviewStatus> {
    static constexpr std::array<std::string_view, 2> texts { "ready", "unavailable" };
};

template<>
struct EnumForm<desktop_preview::WallpaperSource> {
    static constexpr std::array<std::string_view, 2> texts { "windows", "wallpaper-engine" };
};

template<>
struct RecordForm<desktop_preview::WallpaperPreview> {
    using Preview = desktop_preview::WallpaperPreview;
    static constexpr std::string_view name = "WallpaperPreview";
    static constexpr auto fields = std::tuple {
        field("status", &Preview::status),
        field("source", &Preview::source),
        field("dataUrl", &Preview::data_url),
        field("width", &Preview::width),
        field("height", &Preview::height),
        field("reason", &Preview::reason),
    };
};

template<>
struct RecordForm<desktop_preview::DesktopPreview> {
    using Preview = desktop_preview::DesktopPreview;
    static constexpr std::string_view name = "DesktopPreview";
    static constexpr auto fields = std::tuple {
        field("deviceName", &Preview::device_name),
        field("wallpaper", &Preview::wallpaper),
    };
};

}
