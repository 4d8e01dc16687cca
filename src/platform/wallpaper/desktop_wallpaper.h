#pragma once

// The wallpaper setting as SPI_GETDESKWALLPAPER gives it: the emulated registry's per-user
// "Control Panel\Desktop" "Wallpaper" value when it exists; else the desktop's own background
// setting, as a path on the drive map; else the empty path.

#include "platform/drives/drives.h"
#include "platform/registry/registry.h"
#include "platform/wallpaper/desktop_background.h"

#include <optional>
#include <string>

namespace kavrion::wallpaper {

// The path's UTF-16 units as the setting holds them, up to any terminator and beyond (the caller
// applies the length rule); none when the setting cannot be read.
std::optional<std::u16string> desktop_wallpaper(
    registry::Registry& registry, DesktopBackground& background, drives::Drives& drives);

// The local path of a "file://" URI of this machine (no host, or "localhost"), percent escapes
// decoded; none for any other URI or an escape that decodes to a NUL.
std::optional<std::string> local_path_of_file_uri(std::string_view uri);

}
