// Wallpaper Engine's answer and a project file from arbitrary bytes; the first byte picks which. A
// path that is accepted is a plain local path; a preview name is a plain relative one.
#include "desktop_preview/local_wallpaper_path.h"
#include "desktop_preview/wallpaper_engine_answer.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    using namespace kavrion::desktop_preview;
    if (size == 0)
        return 0;
    std::string_view const bytes(reinterpret_cast<char const*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (auto const path = parse_wallpaper_engine_answer(bytes); path && !is_plain_local_path(*path))
            fuzz::fault("an answer taken that is no plain local path", *path);
    } else if (auto const name = parse_project_preview_name(bytes);
               name && (!is_plain_local_path("C:\\project\\" + *name) || name->find('/') != std::string::npos)) {
        fuzz::fault("a preview name taken that is no plain relative name", *name);
    }
    return 0;
}
