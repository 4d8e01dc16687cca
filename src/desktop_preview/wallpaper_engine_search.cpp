/*
 * Walks a process snapshot for the first Wallpaper Engine process in the given session that runs
 * as the calling user, and returns it watched together with its program's Windows path. For each
 * matching name in the session it opens a watch, compares the user, and then vets the image path
 * through engine_image_path. Any failure on such a process ends the walk with a reason instead of
 * moving on. The snapshot asks for one entry more than largest_process_walk, so reaching that
 * index shows the list was longer than the limit.
 */
#include "desktop_preview/wallpaper_engine_search.h"

#include "desktop_preview/ascii_names.h"
#include "desktop_preview/local_wallpaper_file.h"
#include "desktop_preview/preview_texts.h"
#include "records/utf8.h"

#include <algorithm>
#include <array>

namespace kavrion::desktop_preview {

namespace {

    constexpr std::array<std::string_view, 2> engine_names { "wallpaper32.exe", "wallpaper64.exe" };
    // Both engine names are 15 characters long, so the length test turns away other names before
    // the case-insensitive compare.
    constexpr std::size_t engine_name_length = 15;
    // The image path must fit a buffer of 1,024 UTF-16 units with its terminator.
    constexpr std::size_t image_path_units = 1'024;

    bool is_engine_name(std::string_view name)
    {
        return name.size() == engine_name_length && std::ranges::any_of(engine_names, [&](std::string_view engine) {
            return equals_ignoring_ascii_case(name, engine);
        });
    }

    // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the whole path counts as the
    // file name.
    std::string_view file_name_of(std::string_view path) { return path.substr(path.rfind('\\') + 1); }

    // The program's Windows path, or the reason it has none that will do.
    std::variant<std::string, EngineRefused> engine_image_path(
        processes::Processes& processes, drives::Drives& drives, processes::ProcessEntry const& entry)
    {
        auto const image = processes.image_path(entry.id);
        if (!image.available)
            return EngineRefused { std::string(texts::engine_image_unavailable) };
        auto windows = drives.windows_path(image.path);
        if (!windows)
            return EngineRefused { std::string(texts::engine_image_not_local) };
        auto const units = records::utf16_from_utf8(*windows);
        // The test uses >=, so a path of exactly 1,024 units is refused, which keeps room for the
        // terminator.
        if (!units || units->size() >= image_path_units)
            return EngineRefused { std::string(texts::engine_image_unavailable) };
        // The image's file name must still equal the snapshot's name, ignoring ASCII case;
        // otherwise the engine_changed reason is returned.
        if (!equals_ignoring_ascii_case(file_name_of(*windows), entry.name))
            return EngineRefused { std::string(texts::engine_changed) };
        if (!check_local_wallpaper_location(drives, *windows))
            return EngineRefused { std::string(texts::engine_image_not_local) };
        return std::move(*windows);
    }

}

EngineSearch find_wallpaper_engine_process(
    processes::Processes& processes, drives::Drives& drives, std::uint32_t own_session, PreviewClock const& clock)
{
    auto const entries = processes.snapshot(largest_process_walk + 1);
    if (!entries)
        return EngineRefused { std::string(texts::source_unknown) };
    std::uint32_t const own_user = processes.own_user();
    for (std::size_t index = 0; index < entries->size(); ++index) {
        // When the snapshot holds more than largest_process_walk entries, reaching this index
        // gives source_unknown instead of a not-found from a partial walk.
        if (index == largest_process_walk)
            return EngineRefused { std::string(texts::source_unknown) };
        if (clock.deadline_passed())
            return EngineRefused { std::string(texts::timed_out) };
        auto const& entry = (*entries)[index];
        if (!is_engine_name(entry.name) || processes.session_of(entry.id) != own_session)
            continue;
        // The watch is opened before the user is compared, so a process that cannot be opened
        // refuses the search even if it belongs to another user.
        auto process = processes.watch(entry.id);
        if (!process)
            return EngineRefused { std::string(texts::engine_not_openable) };
        auto const user = processes.user_of(entry.id);
        if (!user)
            return EngineRefused { std::string(texts::engine_user_unknown) };
        // A process of another user is skipped, not refused.
        if (*user != own_user)
            continue;
        auto image = engine_image_path(processes, drives, entry);
        if (auto* refused = std::get_if<EngineRefused>(&image))
            return std::move(*refused);
        // This check comes after the path work, so an engine that ended during it is not returned
        // as found.
        if (process->has_ended())
            return EngineRefused { std::string(texts::engine_ended) };
        return EngineFound { std::move(process), std::get<std::string>(std::move(image)) };
    }
    return EngineNotFound {};
}

}
