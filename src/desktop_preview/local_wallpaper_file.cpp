/*
 * Reads wallpaper files only through a chain of checks: the path text, the drive type, every
 * folder on the way, and then the opened file's real location, kind and size.
 * check_local_wallpaper_location walks the path down from the root. read_local_wallpaper_file
 * repeats the text and drive checks on the final path of the open handle, since the file may
 * really lie elsewhere.
 */
#include "desktop_preview/local_wallpaper_file.h"

#include "desktop_preview/local_wallpaper_path.h"
#include "desktop_preview/preview_texts.h"
#include "platform/drives/drive_files.h"
#include "records/utf8.h"

namespace kavrion::desktop_preview {

namespace {

    constexpr std::size_t root_length = 3; // "X:\"
    // The final path must fit a buffer of 1,024 UTF-16 units with its terminator.
    constexpr std::size_t final_path_units = 1024;

    bool fits_final_path_buffer(std::string_view path)
    {
        auto const units = records::utf16_from_utf8(path);
        // At most 1,023 units are allowed, so the terminator still fits the 1,024-unit buffer.
        return units && !units->empty() && units->size() < final_path_units;
    }

}

bool is_local_fixed_drive_path(drives::Drives& drives, std::string_view path)
{
    if (!is_plain_local_path(path))
        return false;
    // The drive is asked by its root, the first three characters: "C:\" from "C:\a\b.jpg".
    auto const type = drives.drive_type(path.substr(0, root_length));
    return type == drives::DriveType::Fixed || type == drives::DriveType::RamDisk;
}

Result<void> check_local_wallpaper_location(drives::Drives& drives, std::string_view path)
{
    if (!is_local_fixed_drive_path(drives, path))
        return Error(texts::not_local);
    // For "C:\a\b.jpg" the loop checks "C:\a", then the whole path once find returns npos. The
    // root itself is never checked.
    for (std::size_t end = path.find('\\', root_length);; end = path.find('\\', end + 1)) {
        auto const attributes = drives::entry_attributes(drives, path.substr(0, end));
        if (attributes == drives::EntryAttributes::Invalid || attributes == drives::EntryAttributes::Link)
            return Error(texts::not_plainly_reachable);
        if (end == std::string_view::npos)
            return {};
    }
}

Result<LocalFile> read_local_wallpaper_file(drives::Drives& drives, std::string_view path, std::size_t limit)
{
    if (auto const location = check_local_wallpaper_location(drives, path); !location)
        return location.error();
    auto const file = drives::open_for_reading(drives, path);
    if (!file)
        return Error(texts::file_unreadable);
    auto final_path = drives::final_path_of(drives, file->get());
    // A final path not on a drive is reported as not local; any other failed status, or a path too
    // long for the buffer, is reported as location unknown.
    if (final_path.status == drives::FinalPathStatus::NotOnDrive)
        return Error(texts::not_local);
    if (final_path.status != drives::FinalPathStatus::Ok || !fits_final_path_buffer(final_path.path))
        return Error(texts::location_unknown);
    if (!is_local_fixed_drive_path(drives, final_path.path))
        return Error(texts::not_local);
    auto const metadata = drives::metadata_of(file->get());
    if (!metadata)
        return Error(texts::file_unavailable);
    // Empty, non-regular and oversized files all share file_too_large.
    if (!metadata->regular || metadata->size == 0 || metadata->size > limit)
        return Error(texts::file_too_large);
    // One byte past the limit is requested, so a file that grew after the size check is still
    // caught.
    auto bytes = drives::read_at_most(file->get(), limit + 1);
    if (!bytes)
        return Error(texts::file_unreadable);
    if (bytes->size() > limit)
        return Error(texts::file_too_large);
    return LocalFile { std::move(*bytes), std::move(final_path.path) };
}

}
