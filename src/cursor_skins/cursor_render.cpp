/*
 * Renders a pack's atlas into its pointer files. cursor_atlas_load fetches the atlas bytes from
 * the asset table and checks for the PNG signature. cursor_pack_render decodes them under
 * atlas_decode_limits, then for each role cuts consecutive cells from the atlas grid. Each cell is
 * scaled to every manifest size, each size is encoded as PNG, and the images are packed into a
 * static pointer file. Multi-frame roles are then wrapped in an animated file titled with the
 * pack's display name and the role.
 */
#include "cursor_skins/cursor_render.h"

#include "cursor_skins/cursor_scaling.h"
#include "images/png_encoder.h"

namespace kavrion::cursor_skins {

using images::RgbaImage;

namespace {

    constexpr std::string_view atlas_missing_text = "这套指针的图集缺失，请更新客户端";
    constexpr std::string_view atlas_undecodable_text = "指针图集无法解码";
    constexpr std::string_view atlas_incomplete_text = "指针图集不完整";
    constexpr std::string_view encoding_failed_text = "指针图像编码失败";

    constexpr std::string_view title_prefix = "Kavrion ";
    constexpr std::string_view title_language = "en";

    constexpr std::uint64_t atlas_memory_limit = 536'870'912; // 512 MiB

    std::string display_name(PackDef const& pack)
    {
        auto const name = pack.names.find(std::string(title_language));
        // Falls back to the pack id when there is no "en" name.
        return name != pack.names.end() ? name->second : pack.id;
    }

    // The frame of one cell: an image of every size, as a static pointer file.
    Result<Bytes> render_frame(RgbaImage const& cell, RoleDef const& role, std::vector<std::uint32_t> const& sizes)
    {
        std::vector<PointerImage> images;
        for (std::uint32_t size : sizes) {
            RgbaImage const scaled = scale_pointer_cell(cell, size);
            PointerHotspot const hotspot = scale_pointer_hotspot(cell, scaled, role.hotspot);
            auto encoded = images::encode_png(scaled);
            if (encoded.failure != images::EncodeFailure::None)
                return Error(encoding_failed_text);
            images.push_back({ size, hotspot.x, hotspot.y, std::move(encoded.bytes) });
        }
        return cursor_write_cur(images);
    }

    Result<Bytes> render_role(
        Manifest const& manifest, RoleDef const& role, RgbaImage const& atlas, std::string_view title)
    {
        std::vector<Bytes> frames;
        // 64-bit bounds, so first plus count cannot wrap.
        for (std::uint64_t n = role.first; n < std::uint64_t { role.first } + role.count; ++n) {
            // Cells are numbered row by row across the grid: with 8 columns and master 64, n = 10
            // gives x0 = 128 and y0 = 64.
            std::uint64_t const x0 = n % manifest.columns * manifest.master;
            std::uint64_t const y0 = n / manifest.columns * manifest.master;
            // A cell running past the atlas edge is an error. copy_pointer_cell relies on this
            // check, since it does no bounds checking of its own.
            if (x0 + manifest.master > atlas.width || y0 + manifest.master > atlas.height)
                return Error(atlas_incomplete_text);
            auto frame = render_frame(copy_pointer_cell(atlas, x0, y0, manifest.master), role, manifest.sizes);
            if (!frame)
                return frame.error();
            frames.push_back(std::move(*frame));
        }
        // A one-frame role's only frame is already a complete static pointer file, so it is
        // returned as it is.
        if (role.count == 1)
            return std::move(frames.front());
        // The animated file's title is the pack title followed by a space and the role name.
        return cursor_write_ani(frames, role.jiffies, std::string(title) + " " + role.role);
    }

}

images::DecodeLimits const atlas_decode_limits {
    .max_width = 1'000'000, // libpng's own default limits on the sides and chunks
    .max_height = 1'000'000,
    .max_pixels = atlas_memory_limit / 4,
    .max_decoded_bytes = atlas_memory_limit,
    .max_chunk_bytes = 8'000'000,
};

Result<Bytes> cursor_atlas_load(assets::AssetTable const& table, PackDef const& pack)
{
    // The asset table is keyed by the atlas path with a leading slash.
    auto const stored = assets::lookup_asset(table, "/" + pack.atlas);
    if (!stored)
        return Error(atlas_missing_text);
    Bytes bytes(stored->begin(), stored->end());
    // Data without a PNG signature is reported the same way as a missing atlas.
    if (!images::starts_with_png_signature(bytes))
        return Error(atlas_missing_text);
    return bytes;
}

Result<std::vector<PointerFile>> cursor_pack_render(
    Manifest const& manifest, PackDef const& pack, std::span<std::uint8_t const> atlas)
{
    images::DecodedImage const decoded = images::decode_png(atlas, atlas_decode_limits);
    if (decoded.failure != images::DecodeFailure::None)
        return Error(atlas_undecodable_text);
    std::string const title = std::string(title_prefix) + display_name(pack);
    std::vector<PointerFile> files;
    for (RoleDef const& role : pack.roles) {
        auto bytes = render_role(manifest, role, decoded.image, title);
        if (!bytes)
            return bytes.error();
        // Files come out in the order of pack.roles, each named after its role's file.
        files.push_back({ role.file, std::move(*bytes) });
    }
    return files;
}

}
