#pragma once

// The wallpaper as the page may see it: a PNG of at most 960 x 540 pixels in a data URL, made from
// the bytes of a PNG, JPEG, GIF or BMP file (the content decides the format) with every size
// bounded before it costs anything.

#include "common/result.h"
#include "desktop_preview/preview_clock.h"
#include "desktop_preview/wallpaper_preview.h"
#include "images/decoded_image.h"

#include <cstdint>
#include <span>

namespace kavrion::desktop_preview {

extern images::DecodeLimits const wallpaper_decode_limits;

// The ready preview (source "windows"), or the reason text. The clock's budget is checked between
// the stages.
Result<WallpaperPreview> wallpaper_make_thumbnail(std::span<std::uint8_t const> bytes, PreviewClock const& clock);

}
