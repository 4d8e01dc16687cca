/*
 * unavailable_wallpaper sets the reason and leaves the data URL and the size empty. The JSON is
 * written compactly with the RecordForm field names.
 */
#include "desktop_preview/wallpaper_preview.h"

#include "records/record_io.h"

namespace kavrion::desktop_preview {

WallpaperPreview unavailable_wallpaper(WallpaperSource source, std::string_view reason)
{
    return { PreviewStatus::Unavailable, source, std::nullopt, std::nullopt, std::nullopt, std::string(reason) };
}

std::string desktop_preview_to_json(DesktopPreview const& preview) { return records::write_record_compact(preview); }

}
