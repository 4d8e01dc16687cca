#pragma once

#include <optional>
#include <string>

namespace kavrion::wallpaper {

// The desktop's own background setting where the desktop has one (GNOME's
// "org.gnome.desktop.background"). Any thread.
class DesktopBackground {
public:
    virtual ~DesktopBackground() = default;
    // The picture's URI as the desktop keeps it; none when the desktop has no such setting.
    virtual std::optional<std::string> picture_uri() = 0;
};

struct FakeDesktopBackground final : DesktopBackground {
    std::optional<std::string> uri;
    std::optional<std::string> picture_uri() override { return uri; }
};

}
