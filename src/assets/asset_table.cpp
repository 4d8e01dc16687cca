/*
 * Finds packed front-end files by exact path with a binary search over spans sorted at build time,
 * then slices the shared blob to give an entry, its brotli stream or its decompressed text. Page
 * lookups use the same search over the page-hash table, and page_csp_hashes appends a page's own
 * inline-script hashes to the table-wide script hashes. Every lookup depends on both tables
 * staying sorted in byte order; an entry out of order may simply never be found.
 */
#include "assets/asset_table.h"

#include "assets/brotli_stream.h"

#include <algorithm>

namespace kavrion::assets {

namespace {

    // Both maps are sorted by their key at build time; std::string_view compares bytes as unsigned,
    // the same order the packer sorted them in.
    template<typename Entry, typename Key>
    Entry const* find_sorted(std::span<Entry const> entries, Key key, std::string_view wanted)
    {
        // lower_bound gives the first entry not below the wanted key, so an equality test is still
        // needed: searching "/a.js" among "/a.css" and "/b.js" lands on "/b.js" and returns
        // nullptr.
        auto const found = std::lower_bound(entries.begin(), entries.end(), wanted,
            [&](Entry const& entry, std::string_view value) { return entry.*key < value; });
        if (found == entries.end() || (*found).*key != wanted)
            return nullptr;
        return &*found;
    }

}

StoredAsset const* find_stored_asset(AssetTable const& table, std::string_view path)
{
    return find_sorted(table.assets, &StoredAsset::path, path);
}

std::optional<std::span<std::uint8_t const>> find_stored_stream(AssetTable const& table, std::string_view path)
{
    auto const* asset = find_stored_asset(table, path);
    if (!asset)
        return std::nullopt;
    // The entry's offset and size must lie inside the blob for this slice to be valid.
    return table.blob.subspan(asset->offset, asset->size);
}

std::optional<std::string> lookup_asset(AssetTable const& table, std::string_view path)
{
    auto const* asset = find_stored_asset(table, path);
    if (!asset)
        return std::nullopt;
    // The recorded decoded size goes with the stream so the decompressor knows the expected
    // length.
    return decompress_brotli_stream(table.blob.subspan(asset->offset, asset->size), asset->decoded_size);
}

std::span<std::string_view const> page_script_hashes(AssetTable const& table, std::string_view path)
{
    auto const* page = find_sorted(table.page_hashes, &PageScriptHashes::page, path);
    return page ? page->hashes : std::span<std::string_view const>();
}

std::vector<std::string_view> page_csp_hashes(AssetTable const& table, std::string_view path)
{
    // Table-wide script hashes come first, then the page's own; a path with no page entry gets the
    // table-wide ones alone.
    std::vector<std::string_view> hashes(table.script_hashes.begin(), table.script_hashes.end());
    auto const page = page_script_hashes(table, path);
    hashes.insert(hashes.end(), page.begin(), page.end());
    return hashes;
}

}
