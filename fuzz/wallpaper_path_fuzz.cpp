// A path text through the plain-path test and the drive map both ways, and as a "file://" URI. A
// plain local path on a drive converts to a local path below that drive's folder and back to a
// plain path on a drive; a URI's local path is absolute and holds no NUL.
#include "desktop_preview/local_wallpaper_path.h"
#include "platform/drives/drive_map.h"
#include "platform/wallpaper/desktop_wallpaper.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    std::vector<drives::Drive> const map { { 'C', "/", drives::MountKind::Other, {} },
        { 'D', "/media/d", drives::MountKind::Block, {} } };
    if (desktop_preview::is_plain_local_path(text)) {
        auto const local = drives::local_path_on(map, text);
        if (local && !local->starts_with('/'))
            fuzz::fault("a local path that is not absolute", *local);
        auto const back = local ? drives::windows_path_on(map, *local) : std::nullopt;
        if (back && !drives::local_path_on(map, *back))
            fuzz::fault("a path back that does not convert again", *back);
    }
    if (auto const local = wallpaper::local_path_of_file_uri(text);
        local && (!local->starts_with('/') || local->find('\0') != std::string::npos))
        fuzz::fault("a file URI's path that is not absolute", *local);
    return 0;
}
