#include "records/offline_records.h"

#include <algorithm>
#include <bitset>
#include <unordered_set>

namespace kavrion::records::offline {

namespace {

    constexpr std::size_t step_image_limit = 40;
    constexpr std::uint32_t last_step_index = 39;
    constexpr std::size_t title_limit = 500; // Unicode scalar values

    bool is_stored_image_type(std::string_view mime)
    {
        return std::ranges::find(stored_image_types, mime) != stored_image_types.end();
    }

    bool is_storable_image(StoredImage const& image)
    {
        return image.bytes >= 1 && image.bytes <= image_limit_bytes && is_stored_image_type(image.mime);
    }

    bool step_images_valid(std::vector<StoredImage> const& images)
    {
        if (images.size() > step_image_limit)
            return false;
        std::bitset<last_step_index + 1> seen;
        for (auto const& image : images) {
            if (image.index > last_step_index || seen.test(image.index) || !is_storable_image(image))
                return false;
            seen.set(image.index);
        }
        return true;
    }

    // The text is UTF-8 (it came out of a parsed value): every byte but a continuation byte starts a
    // scalar value.
    std::size_t scalar_count(std::string_view text)
    {
        return static_cast<std::size_t>(
            std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }

    // The rules of one entry, in the order they are tested; the repeated id is the caller's.
    bool entry_valid(OfflineEntry const& entry)
    {
        return entry.id != 0 && step_images_valid(entry.images) && (!entry.preview || is_storable_image(*entry.preview))
            && (!entry.images.empty() || entry.preview) && entry.bytes <= store_limit_bytes
            && scalar_count(entry.title) <= title_limit;
    }

}

std::vector<OfflineEntry> accept_index_entries(JsonValue const& entries)
{
    std::vector<OfflineEntry> accepted;
    std::unordered_set<std::uint32_t> ids;
    for (auto const& element : entries) {
        auto entry = read_offline_entry(element);
        if (!entry || !entry_valid(*entry) || !ids.insert(entry->id).second)
            continue;
        accepted.push_back(std::move(*entry));
    }
    return accepted;
}

}
