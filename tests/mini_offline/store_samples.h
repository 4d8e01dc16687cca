#pragma once

// Entries of the store's tests and the files of their copies, with small sizes.

#include "mini_offline/store_layout.h"
#include "records/offline_records.h"
#include "support/file_text.h"

#include <filesystem>

namespace kavrion::testing {

using records::offline::OfflineEntry;
using records::offline::Origin;
using records::offline::StoredImage;

// An entry whose copy is a 5-byte detail and a 3-byte step image 0; bytes and openedAt as given.
inline OfflineEntry stored_entry(
    std::uint32_t id, Origin origin = Origin::Card, std::uint64_t opened_at = 1, std::uint64_t bytes = 8)
{
    return { id, origin, "Lineup " + std::to_string(id), "ascent", "omen", "dark-cover", "attack", std::nullopt,
        "smoke", "2024-05-01", { { 0, 3, "image/png" } }, std::nullopt, bytes, 5, 1, opened_at };
}

// Writes the files of entry's copy into folder with the sizes the entry records.
inline void write_copy_files(std::filesystem::path const& folder, OfflineEntry const& entry)
{
    std::filesystem::create_directories(folder);
    write_file_text(folder / mini_offline::detail_file_name, std::string(entry.detail_bytes, 'd'));
    for (auto const& image : entry.images)
        write_file_text(folder / mini_offline::step_image_name(image.index), std::string(image.bytes, 'i'));
    if (entry.preview)
        write_file_text(folder / mini_offline::preview_file_name, std::string(entry.preview->bytes, 'p'));
}

}
