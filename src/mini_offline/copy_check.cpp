/*
 * Judges an offline copy on disk by entry kinds and sizes alone. The copy's folder must be a
 * folder and its detail file a file, of the recorded size when one was recorded. Every listed step
 * image and any preview must also be files of their recorded sizes.
 */
#include "mini_offline/copy_check.h"

#include "mini_offline/store_layout.h"

#include <algorithm>

namespace kavrion::mini_offline {

namespace {

    // The path must hold a plain file; anything else there, or a different size, fails.
    bool is_file_of_size(files::Files& files, std::filesystem::path const& path, std::uint64_t size)
    {
        auto const status = files.status(path);
        return status.kind == files::EntryKind::File && status.size == size;
    }

}

bool offline_copy_intact(
    files::Files& files, std::filesystem::path const& root, records::offline::OfflineEntry const& entry)
{
    auto const folder = copy_folder(root, entry.id);
    // A linked folder would take every check below, and later reads, outside the store.
    if (files.status(folder).kind != files::EntryKind::Folder)
        return false;
    auto const detail = files.status(folder / detail_file_name);
    // A recorded detail size of 0 accepts a detail file of any size.
    if (detail.kind != files::EntryKind::File || (entry.detail_bytes != 0 && detail.size != entry.detail_bytes))
        return false;
    bool const images_intact = std::ranges::all_of(entry.images,
        [&](auto const& image) { return is_file_of_size(files, folder / step_image_name(image.index), image.bytes); });
    return images_intact
        && (!entry.preview || is_file_of_size(files, folder / preview_file_name, entry.preview->bytes));
}

}
