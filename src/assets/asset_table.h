#pragma once

// The pages, scripts, styles and media of the windows, packed into the executable at build time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::assets {

// One file: its path below the front-end folder ("/index.html": a leading "/", "/" between folders,
// compared byte for byte), where its brotli stream lies in the table's blob, and the size of the
// file the stream holds.
struct StoredAsset {
    std::string_view path;
    std::size_t offset = 0;
    std::size_t size = 0;
    std::size_t decoded_size = 0;
};

// The hashes of one page's own inline scripts.
struct PageScriptHashes {
    std::string_view page;
    std::span<std::string_view const> hashes;
};

struct AssetTable {
    std::span<std::uint8_t const> blob;
    std::span<StoredAsset const> assets; // sorted by path in byte order
    std::span<std::string_view const> script_hashes; // "'sha256-…'", one per ".js" asset, by path
    std::span<PageScriptHashes const> page_hashes; // sorted by page path; one per ".html" asset
};

// The stored entry under exactly that path; nothing allocated.
StoredAsset const* find_stored_asset(AssetTable const& table, std::string_view path);

// The stored brotli stream under exactly that path; nothing allocated.
std::optional<std::span<std::uint8_t const>> find_stored_stream(AssetTable const& table, std::string_view path);

// The decompressed file under exactly that path; nothing when there is no such entry or its stream
// does not decompress to the recorded size.
std::optional<std::string> lookup_asset(AssetTable const& table, std::string_view path);

// The hashes of the page's own inline scripts; none for any other path. Nothing allocated.
std::span<std::string_view const> page_script_hashes(AssetTable const& table, std::string_view path);

// The script hashes followed by the page's own list; the script hashes alone for any other path.
std::vector<std::string_view> page_csp_hashes(AssetTable const& table, std::string_view path);

}
