/*
 * Serves stored images and details from the copy folders. Both readers first look up the entry
 * under the store's lock, then release the lock before touching the disk, so file reads never hold
 * it. What was read under the lock fixes what the file must match: an image's recorded size, or
 * the detail's lineup id. Opening a detail also refreshes the entry's opening time.
 */
#include "mini_offline/offline_reading.h"

#include "mini_offline/image_types.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/store_layout.h"

#include <algorithm>

namespace kavrion::mini_offline {

namespace {

    using records::JsonValue;
    using records::offline::StoredImage;

    // Links and folders are refused without being followed, as is a file above the cap.
    Result<std::string> read_stored_file(files::Files& files, std::filesystem::path const& path, std::size_t cap)
    {
        // The cap is passed to the read itself, so a larger file comes back as TooLarge instead of
        // being read.
        auto read = files.read(path, cap, files::FileLinks::Refuse);
        // Missing and damaged files ask the user to save again. Open and read failures fall
        // through to the plain unreadable text after the switch.
        switch (read.status) {
        case files::FileReadStatus::Ok:
            return std::move(read.bytes);
        case files::FileReadStatus::Missing:
            return Error(file_missing_text);
        case files::FileReadStatus::NotRegularFile:
        case files::FileReadStatus::TooLarge:
            return Error(file_damaged_text);
        case files::FileReadStatus::OpenFailed:
        case files::FileReadStatus::ReadFailed:
            break;
        }
        return Error(file_unreadable_text);
    }

    // Without an index the answer is the preview, or none when the entry has none. With an index
    // it is the first image whose recorded index matches; for example, index 3 picks the image
    // recorded as 3, not the fourth in the list.
    std::optional<StoredImage> stored_image(OfflineEntry const& entry, std::optional<std::uint32_t> index)
    {
        if (!index)
            return entry.preview;
        auto const found = std::ranges::find(entry.images, *index, &StoredImage::index);
        return found == entry.images.end() ? std::nullopt : std::optional(*found);
    }

    // The stored detail must name its own lineup: a non-negative integer "id" equal to it.
    bool names_lineup(JsonValue const& detail, std::uint32_t lineup_id)
    {
        // An id parsed as unsigned is compared directly, and a signed one after widening. So id 7
        // matches lineup 7, while -7 or 7.5 never matches.
        if (!detail.is_object())
            return false;
        auto const id = detail.find("id");
        if (id == detail.end())
            return false;
        if (id->is_number_unsigned())
            return id->get<std::uint64_t>() == lineup_id;
        return id->is_number_integer() && id->get<std::int64_t>() == static_cast<std::int64_t>(lineup_id);
    }

    // Takes the entry under the lock, refreshing its opening time (an index write that fails leaves
    // the new time in memory only).
    Result<OfflineEntry> record_opening(Offline& offline, std::uint32_t lineup_id)
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        auto& entries = (*guard)->entries;
        auto const found = std::ranges::find(entries, lineup_id, &OfflineEntry::id);
        if (found == entries.end())
            return Error(not_stored_text);
        auto const now = offline.system.now();
        // The time is refreshed only when now is strictly later and more than opening_refresh_ms
        // has passed. With a stored time of 1000, a now of 61000 is exactly 60000 later and is not
        // refreshed, while 61001 is. A clock that went back writes nothing.
        if (now > found->opened_at && now - found->opened_at > opening_refresh_ms) {
            found->opened_at = now;
            (void)save_offline_index(offline, entries);
        }
        // Answers a copy of the entry, so the lock is released before the caller reads files.
        return *found;
    }

}

Result<std::string> read_offline_image(Offline& offline, std::uint32_t lineup_id, std::optional<std::uint32_t> index)
{
    if (!offline.root)
        return Error(folder_unavailable_text);
    std::uint64_t expected_bytes = 0;
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        auto const& entries = (*guard)->entries;
        auto const found = std::ranges::find(entries, lineup_id, &OfflineEntry::id);
        if (found == entries.end())
            return Error(not_stored_text);
        auto const image = stored_image(*found, index);
        if (!image)
            return Error(image_not_stored_text);
        // Only the recorded size leaves the locked block. If the entry changes or goes afterwards,
        // the read below fails or its size no longer matches.
        expected_bytes = image->bytes;
    }
    // A step image is named by step_image_name of its index; the preview has a fixed name.
    auto const name = index ? step_image_name(*index) : std::string(preview_file_name);
    auto bytes = read_stored_file(
        *offline.system.files, copy_folder(*offline.root, lineup_id) / name, records::offline::image_limit_bytes);
    if (!bytes)
        return bytes;
    // A file of the wrong length, or one without a known image signature, is reported as damaged
    // even when it was read in full.
    if (bytes->size() != expected_bytes || !sniff_image_type(*bytes))
        return Error(image_damaged_text);
    return bytes;
}

Result<records::offline::OfflineDetail> open_offline_detail(Offline& offline, std::uint32_t lineup_id)
{
    if (!offline.root)
        return Error(folder_unavailable_text);
    // The opening is recorded before the file is read, so it is refreshed even when the detail
    // then proves missing or damaged.
    auto entry = record_opening(offline, lineup_id);
    if (!entry)
        return entry.error();
    auto const text = read_stored_file(
        *offline.system.files, copy_folder(*offline.root, lineup_id) / detail_file_name, detail_limit_bytes);
    if (!text)
        return text.error();
    // Parsing stops at the nesting the writer handles: a deeper detail is damaged.
    auto detail = records::parse_json_value(*text);
    if (!detail || !names_lineup(*detail, lineup_id))
        return Error(copy_damaged_text);
    return records::offline::OfflineDetail { std::move(*entry), std::move(*detail) };
}

}
