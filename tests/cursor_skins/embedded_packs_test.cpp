// The thirteen packs built into the program: their atlases and the files rendered from them.

#include "assets/embedded_asset_table.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/pointer_file_reader.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::cursor_skins;
using images::RgbaImage;

namespace {

// One test instance is made per pack index, from 0 to 12.
constexpr std::size_t pack_count = 13;
// Each of cells 0 to 121 must be used by some role frame, and cells 122 to 127 must stay empty.
constexpr std::uint32_t first_unused_cell = 122;
constexpr std::uint32_t cell_count = 128;

Manifest const& manifest()
{
    // Loaded once and shared by every test in this file.
    static std::shared_ptr<Manifest const> const loaded = cursor_manifest_load().value();
    return *loaded;
}

struct Pixel {
    std::uint8_t r, g, b, a;
    // BT.601 luma weights with a cutoff of 70, the same line the scaling tests draw between grey
    // 69 and grey 71.
    bool dark() const { return 0.299 * r + 0.587 * g + 0.114 * b < 70; }
};

Pixel pixel_at(RgbaImage const& image, std::uint32_t x, std::uint32_t y)
{
    std::uint8_t const* p = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
    return { p[0], p[1], p[2], p[3] };
}

RgbaImage decoded(std::span<std::uint8_t const> png)
{
    // A failed decode is recorded, but the image is still returned, so the test goes on to its
    // size checks.
    images::DecodedImage image = images::decode_png(png, atlas_decode_limits);
    EXPECT_EQ(image.failure, images::DecodeFailure::None);
    return std::move(image.image);
}

class EmbeddedPack : public ::testing::TestWithParam<std::size_t> {
protected:
    PackDef const& pack() const { return manifest().packs.at(GetParam()); }
    Bytes atlas() const
    {
        // A failed load is recorded and empty bytes are returned, so the decode that follows fails
        // as well.
        auto bytes = cursor_atlas_load(assets::embedded_asset_table(), pack());
        EXPECT_TRUE(bytes.ok());
        return bytes.ok() ? *bytes : Bytes {};
    }
};

// Names each instance after its pack id, so a failure shows which pack broke.
std::string pack_name(::testing::TestParamInfo<std::size_t> const& info) { return manifest().packs.at(info.param).id; }

}

TEST_P(EmbeddedPack, AtlasIsCleanPixelArtWithItsTipsOnTheHotspots)
{
    RgbaImage const atlas = decoded(this->atlas());
    std::uint32_t const master = manifest().master;
    std::uint32_t const columns = manifest().columns;
    ASSERT_EQ(atlas.width, 512u);
    ASSERT_EQ(atlas.height, 1024u);
    // at() rather than [] turns a role frame past cell 127 into an out_of_range exception that the
    // test reports, rather than a write outside the vector.
    std::vector<bool> used(cell_count);
    for (RoleDef const& role : pack().roles) {
        for (std::uint32_t n = role.first; n < role.first + role.count; ++n) {
            used.at(n) = true;
            // Cell n sits in column n % columns and row n / columns. With 8 columns, cell 10 is
            // column 2, row 1. The tip is that cell's corner plus the role's hotspot.
            Pixel const tip
                = pixel_at(atlas, n % columns * master + role.hotspot[0], n / columns * master + role.hotspot[1]);
            EXPECT_EQ(tip.a, 255) << role.role << " frame " << n - role.first;
        }
    }
    // Together with the loop above, this means every cell below 122 holds a frame and no cell from
    // 122 up does.
    for (std::uint32_t n = 0; n < cell_count; ++n)
        EXPECT_EQ(used[n], n < first_unused_cell) << "cell " << n;

    std::size_t mixed = 0, coloured_transparent = 0, light_edges = 0, opaque_in_unused = 0;
    for (std::uint32_t y = 0; y < atlas.height; ++y) {
        for (std::uint32_t x = 0; x < atlas.width; ++x) {
            Pixel const p = pixel_at(atlas, x, y);
            // These count partly transparent pixels, transparent pixels that still carry colour,
            // and opaque pixels in unused cells. Each count must end at zero.
            mixed += p.a != 0 && p.a != 255;
            coloured_transparent += p.a == 0 && (p.r || p.g || p.b);
            // The same cell index as above, worked out from the pixel position.
            opaque_in_unused += p.a && y / master * columns + x / master >= first_unused_cell;
            if (!p.a || p.dark())
                continue;
            // A light pixel lies inside the outline: its neighbours are opaque and in its cell.
            bool const on_cell_edge
                = x % master == 0 || y % master == 0 || x % master == master - 1 || y % master == master - 1;
            bool const by_transparent = on_cell_edge || !pixel_at(atlas, x - 1, y).a || !pixel_at(atlas, x + 1, y).a
                || !pixel_at(atlas, x, y - 1).a || !pixel_at(atlas, x, y + 1).a;
            light_edges += by_transparent;
        }
    }
    EXPECT_EQ(mixed, 0u);
    EXPECT_EQ(coloured_transparent, 0u);
    EXPECT_EQ(opaque_in_unused, 0u);
    EXPECT_EQ(light_edges, 0u);
}

TEST_P(EmbeddedPack, RendersFifteenFilesTheSameEveryTime)
{
    Bytes const atlas = this->atlas();
    // The pack is rendered twice from the same atlas to check that the bytes do not vary between
    // runs.
    auto const files = cursor_pack_render(manifest(), pack(), atlas);
    ASSERT_TRUE(files.ok()) << files.error().text();
    auto const again = cursor_pack_render(manifest(), pack(), atlas);
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(files->size(), 15u);
    ASSERT_EQ(again->size(), 15u);
    std::vector<std::uint32_t> const& sizes = manifest().sizes;
    for (std::size_t r = 0; r < files->size(); ++r) {
        RoleDef const& role = pack().roles[r];
        PointerFile const& file = (*files)[r];
        SCOPED_TRACE(role.role);
        EXPECT_EQ(file.name, role.file);
        EXPECT_EQ(file.bytes, (*again)[r].bytes);

        // A still pointer is its own single frame.
        std::vector<std::span<std::uint8_t const>> frames { file.bytes };
        if (role.count > 1) {
            // Roles with more than one frame are animated. Their rate must equal the role's
            // jiffies, and the first info entry must be the title built from the pack's English
            // name and the role, ending in a NUL.
            auto const animated = read_animated_pointer(file.bytes);
            ASSERT_TRUE(animated.ok());
            EXPECT_EQ(animated->header.display_rate, role.jiffies);
            EXPECT_EQ(std::string(animated->info.at(0).data.begin(), animated->info.at(0).data.end()),
                "Kavrion " + pack().names.at("en") + " " + role.role + '\0');
            frames = animated->frames;
        }
        ASSERT_EQ(frames.size(), role.count);
        for (std::span<std::uint8_t const> frame : frames) {
            auto const images = read_pointer_directory(frame);
            ASSERT_TRUE(images.ok());
            ASSERT_EQ(images->size(), sizes.size());
            for (std::size_t s = 0; s < sizes.size(); ++s) {
                PointerDirectoryEntry const& entry = (*images)[s];
                RgbaImage const image = decoded(entry.data);
                EXPECT_EQ(image.width, sizes[s]);
                EXPECT_EQ(image.height, sizes[s]);
                // The directory's width field is one byte, so size 256 must be stored as 0.
                EXPECT_EQ(entry.width, sizes[s] % 256);
                // The tip survives every size.
                EXPECT_NE(pixel_at(image, entry.hotspot_x, entry.hotspot_y).a, 0) << "size " << sizes[s];
            }
        }
    }
}

// Range is half-open, giving indices 0 to pack_count - 1.
INSTANTIATE_TEST_SUITE_P(Packs, EmbeddedPack, ::testing::Range<std::size_t>(0, pack_count), pack_name);
