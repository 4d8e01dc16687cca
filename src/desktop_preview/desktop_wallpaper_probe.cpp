/*
 * Builds the desktop preview. It first looks for a Wallpaper Engine process in the caller's own
 * session. When one is found, it asks that process for its current wallpaper, reads the
 * wallpaper's project.json and thumbnails the preview picture named there. With no engine it
 * thumbnails the file named by the Windows wallpaper setting. Every failure becomes an unavailable
 * preview carrying a reason text, every file is read through read_local_wallpaper_file, and the
 * shared PreviewClock is checked before the costly steps. The computer name is read afterwards and
 * may be absent independently of the wallpaper.
 */
#include "desktop_preview/desktop_wallpaper_probe.h"

#include "desktop_preview/ascii_names.h"
#include "desktop_preview/computer_name.h"
#include "desktop_preview/local_wallpaper_file.h"
#include "desktop_preview/preview_texts.h"
#include "desktop_preview/wallpaper_engine_answer.h"
#include "desktop_preview/wallpaper_engine_search.h"
#include "desktop_preview/wallpaper_thumbnail.h"
#include "platform/wallpaper/desktop_wallpaper.h"
#include "records/utf8.h"

namespace kavrion::desktop_preview {

namespace {

    // SPI_GETDESKWALLPAPER fills 261 units: a path of at most 260 and its terminator.
    constexpr std::size_t largest_setting_units = 260;
    constexpr std::string_view project_file_name = "project.json";

    // Views the string's bytes without copying them, so the result is valid only while text lives.
    std::span<std::uint8_t const> bytes_of(std::string const& text)
    {
        return { reinterpret_cast<std::uint8_t const*>(text.data()), text.size() };
    }

    // A failed thumbnail becomes unavailable with its error's text. A good one keeps its content
    // and has its source set here.
    WallpaperPreview with_source(Result<WallpaperPreview> thumbnail, WallpaperSource source)
    {
        if (!thumbnail)
            return unavailable_wallpaper(source, thumbnail.error().text());
        thumbnail->source = source;
        return std::move(*thumbnail);
    }

    // The folder a Windows path is in; none for a path without one.
    std::optional<std::string> parent_folder(std::string_view path)
    {
        // "C:\a\b.jpg" gives "C:\a", "C:\a" gives "C:\", and "a.jpg" gives none.
        auto const slash = path.rfind('\\');
        if (slash == std::string_view::npos)
            return std::nullopt;
        // The parent of "C:\a" is the root "C:\", which keeps its backslash.
        return std::string(path.substr(0, slash == 2 && path[1] == ':' ? slash + 1 : slash));
    }

    // joined("C:\a", "x") gives "C:\a\x" and joined("C:\", "x") gives "C:\x"; an empty name yields
    // the folder with a trailing backslash.
    std::string joined(std::string_view folder, std::string_view name)
    {
        std::string path(folder);
        if (!path.ends_with('\\'))
            path += '\\';
        return path + std::string(name);
    }

    WallpaperPreview windows_wallpaper(PreviewLayers const& layers, PreviewClock const& clock)
    {
        auto const unavailable
            = [](std::string_view reason) { return unavailable_wallpaper(WallpaperSource::Windows, reason); };
        auto const setting = wallpaper::desktop_wallpaper(layers.registry, layers.background, layers.drives);
        if (!setting)
            return unavailable(texts::setting_unreadable);
        std::u16string_view units(*setting);
        // Anything from the first NUL on is dropped before the length is judged.
        units = units.substr(0, units.find(u'\0'));
        // The length is counted in UTF-16 units before conversion: 261 units is refused as
        // unusable, while an empty setting means there is no static wallpaper.
        if (units.size() > largest_setting_units)
            return unavailable(texts::setting_path_unusable);
        if (units.empty())
            return unavailable(texts::no_static_wallpaper);
        auto const path = records::utf8_from_utf16(units);
        if (!path)
            return unavailable(texts::setting_path_unusable);
        if (clock.deadline_passed())
            return unavailable(texts::timed_out);
        auto const file = read_local_wallpaper_file(layers.drives, *path, image_file_limit);
        if (!file)
            return unavailable(file.error().text());
        return with_source(wallpaper_make_thumbnail(bytes_of(file->bytes), clock), WallpaperSource::Windows);
    }

    // The preview picture's bytes of the engine's current wallpaper, or the reason there are none.
    Result<LocalFile> engine_preview_file(PreviewLayers const& layers, EngineFound& engine, PreviewClock const& clock)
    {
        if (clock.deadline_passed())
            return Error(texts::timed_out);
        if (engine.process->has_ended())
            return Error(texts::engine_ended);
        // The engine's own image folder must be derivable before the engine is asked anything.
        if (!parent_folder(engine.image_path))
            return Error(texts::engine_folder_unavailable);
        auto const answer = query_wallpaper_engine(
            layers.processes, layers.drives, *engine.process, engine.image_path, clock, layers.exchange);
        if (!answer)
            return answer.error();
        auto const wallpaper = parse_wallpaper_engine_answer(*answer);
        if (!wallpaper)
            return wallpaper.error();
        // The parser has already made the answer a plain path; here each folder on the way must
        // also exist and be no link.
        if (!check_local_wallpaper_location(layers.drives, *wallpaper))
            return Error(texts::engine_wallpaper_not_local);
        auto const folder = parent_folder(*wallpaper);
        if (!folder)
            return Error(texts::engine_project_folder_unavailable);
        // project.json is taken from the wallpaper file's folder, and any failure reading it is
        // reported as project_unreadable in place of the file gate's own reason.
        auto const project
            = read_local_wallpaper_file(layers.drives, joined(*folder, project_file_name), project_file_limit);
        if (!project)
            return Error(texts::project_unreadable);
        auto const name = parse_project_preview_name(project->bytes);
        if (!name)
            return name.error();
        // The preview name is resolved against the folder where project.json really is once
        // opened, not the folder the engine named.
        auto const project_folder = parent_folder(project->final_path);
        if (!project_folder)
            return Error(texts::engine_project_folder_unavailable);
        // The name may contain subfolders, so the final path is still checked below to lie under
        // the project folder.
        auto preview = read_local_wallpaper_file(layers.drives, joined(*project_folder, *name), image_file_limit);
        if (!preview)
            return Error(texts::preview_unreadable);
        // The prefix ends in a backslash, so a match always ends on a character boundary.
        if (!starts_with_ignoring_ascii_case(preview->final_path, joined(*project_folder, "")))
            return Error(texts::preview_outside_project);
        return preview;
    }

    WallpaperPreview engine_wallpaper(PreviewLayers const& layers, EngineFound& engine, PreviewClock const& clock)
    {
        auto const source = WallpaperSource::WallpaperEngine;
        auto const preview = engine_preview_file(layers, engine, clock);
        if (!preview)
            return unavailable_wallpaper(source, preview.error().text());
        auto thumbnail = with_source(wallpaper_make_thumbnail(bytes_of(preview->bytes), clock), source);
        // If the engine exited while the thumbnail was made, a Ready picture is replaced by
        // engine_ended; a failed one keeps its own reason.
        if (thumbnail.status == PreviewStatus::Ready && engine.process->has_ended())
            return unavailable_wallpaper(source, texts::engine_ended);
        return thumbnail;
    }

    WallpaperPreview wallpaper_of(PreviewLayers const& layers, PreviewClock const& clock)
    {
        // Without the own session no search is made, and the preview reports the Windows source
        // with source_unknown.
        auto const session = layers.processes.own_session();
        if (!session)
            return unavailable_wallpaper(WallpaperSource::Windows, texts::source_unknown);
        auto search = find_wallpaper_engine_process(layers.processes, layers.drives, *session, clock);
        // A refusal ends with its reason under the Windows source, a found engine takes the engine
        // path, and any other search result falls back to the Windows setting.
        if (auto* refused = std::get_if<EngineRefused>(&search))
            return unavailable_wallpaper(WallpaperSource::Windows, refused->reason);
        if (auto* found = std::get_if<EngineFound>(&search))
            return engine_wallpaper(layers, *found, clock);
        return windows_wallpaper(layers, clock);
    }

}

DesktopPreview desktop_wallpaper_probe(PreviewLayers const& layers, PreviewClock const& clock)
{
    DesktopPreview preview;
    preview.wallpaper = wallpaper_of(layers, clock);
    auto const host_name = layers.system.dns_host_name();
    // A missing or unusable host name only leaves device_name empty; the wallpaper result stands.
    preview.device_name = host_name ? normalize_computer_name(*host_name) : std::nullopt;
    return preview;
}

}
