/*
 * Tests the cursor rendering path. cursor_atlas_load finds a pack's PNG atlas in an asset table by
 * exact path, and cursor_pack_render decodes the atlas and builds pointer files for the pack's
 * roles at the manifest's sizes. small_render cuts the manifest and pack down so that each test
 * looks at only a few roles. The atlases come from the embedded table, from fixture assets, or
 * from PNGs built or re-encoded in the test.
 */
#include "assets/embedded_asset_table.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/fixture_pointer_assets.h"
#include "cursor_skins/pointer_file_reader.h"
#include "images/png_builder.h"
#include "images/png_encoder.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::cursor_skins;

namespace {

std::string const missing_atlas = "这套指针的图集缺失，请更新客户端";

// A pack holding only an id and an atlas path, which is enough for an atlas lookup.
PackDef pack_with_atlas(std::string atlas)
{
    PackDef pack;
    pack.id = "jett";
    pack.atlas = std::move(atlas);
    return pack;
}

// The embedded manifest cut down to one size and the given roles of the third pack, for renders
// that look at one thing.
struct SmallRender {
    Manifest manifest;
    PackDef pack;
};

// Roles are kept in the pack's own order, whatever the order of the names given, and names not in
// the pack are ignored.
SmallRender small_render(std::vector<std::string> const& roles)
{
    auto loaded = cursor_manifest_load();
    EXPECT_TRUE(loaded.ok());
    SmallRender render { **loaded, (*loaded)->packs.at(2) };
    render.manifest.sizes = { 32 };
    render.pack.roles.clear();
    for (RoleDef const& role : (*loaded)->packs.at(2).roles) {
        if (std::ranges::find(roles, role.role) != roles.end())
            render.pack.roles.push_back(role);
    }
    return render;
}

// A lookup failure fails the test and gives empty bytes.
Bytes embedded_atlas(PackDef const& pack)
{
    auto atlas = cursor_atlas_load(assets::embedded_asset_table(), pack);
    EXPECT_TRUE(atlas.ok());
    return atlas.ok() ? *atlas : Bytes {};
}

// Gives the data of the first info entry of an animated pointer file, or empty text if the file
// does not read or has no info.
std::string animation_title(Bytes const& file)
{
    auto const read = read_animated_pointer(file);
    EXPECT_TRUE(read.ok());
    if (!read.ok() || read->info.empty())
        return {};
    return { read->info.front().data.begin(), read->info.front().data.end() };
}

}

// The asset key must equal the atlas path exactly, with no leading slash, and the bytes must begin
// with the full PNG signature. Every failure gives the same missing-atlas text.
TEST(CursorAtlasLoad, GivesOnlyPngFilesFromTheTable)
{
    struct Case {
        char const* name;
        char const* atlas;
        bool found;
    };
    Case const cases[] = {
        { "a PNG file", "assets/cursors/tiny.png", true },
        { "no such asset", "assets/cursors/none.png", false },
        { "the key is the path with a leading slash", "/assets/cursors/tiny.png", false },
        { "shorter than the signature", "assets/cursors/short.png", false },
        { "not a PNG", "assets/cursors/text.png", false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const atlas = cursor_atlas_load(kavrion::testing::fixture_pointer_assets(), pack_with_atlas(c.atlas));
        EXPECT_EQ(atlas.ok(), c.found);
        if (!atlas.ok()) {
            EXPECT_EQ(atlas.error().text(), missing_atlas);
        }
    }
}

TEST(CursorPackRender, RefusesAtlasesThatDoNotDecode)
{
    SmallRender const render = small_render({ "IBeam" });
    Bytes const lying = kavrion::testing::simple_png({ 16384, 8193 }, { 0 }); // 537,001,984 bytes of RGBA
    Bytes const broken
        = kavrion::testing::png_file({ { "IHDR", kavrion::testing::ihdr_data({ 512, 1024 }) }, { "IEND", {} } });
    // broken carries only IHDR and IEND chunks, and three bytes are not a PNG. All three atlases,
    // lying included, must give the decode error text.
    for (Bytes const& atlas : { Bytes { 1, 2, 3 }, broken, lying }) {
        auto const files = cursor_pack_render(render.manifest, render.pack, atlas);
        ASSERT_FALSE(files.ok());
        EXPECT_EQ(files.error().text(), "指针图集无法解码");
    }
}

// The atlas is decoded, cut to 960 rows and re-encoded. At 512 pixels wide with 64-pixel cells,
// that is 8 columns and 960 / 64 = 15 rows, so cells 0 to 119 remain. SizeAll still renders, while
// UpArrow alone or among other roles fails with the incomplete-atlas text.
TEST(CursorPackRender, AnAtlasMissingItsLastRowFailsAtCell120)
{
    SmallRender const full = small_render({ "SizeAll" });
    images::DecodedImage decoded = images::decode_png(embedded_atlas(full.pack), atlas_decode_limits);
    ASSERT_EQ(decoded.failure, images::DecodeFailure::None);
    decoded.image.height = 960;
    // The pixel buffer must shrink along with the height, to 512 * 960 * 4 bytes, so that the
    // encoder sees a consistent image.
    decoded.image.pixels.resize(std::size_t { 512 } * 960 * 4);
    Bytes const cut = images::encode_png(decoded.image).bytes;

    EXPECT_TRUE(cursor_pack_render(full.manifest, full.pack, cut).ok());
    for (auto const& roles : { std::vector<std::string> { "UpArrow" }, { "Arrow", "SizeAll", "UpArrow", "NWPen" } }) {
        SmallRender const render = small_render(roles);
        auto const files = cursor_pack_render(render.manifest, render.pack, cut);
        ASSERT_FALSE(files.ok());
        EXPECT_EQ(files.error().text(), "指针图集不完整");
    }
}

// The title is a fixed prefix, the pack's en name and the role, followed by a zero byte. Without
// an en name the pack id takes its place, which shows as the capitalised name giving way to the
// lower-case id.
TEST(CursorPackRender, TitlesAnimationsWithTheEnglishNameElseTheId)
{
    SmallRender render = small_render({ "Wait" });
    Bytes const atlas = embedded_atlas(render.pack);
    auto named = cursor_pack_render(render.manifest, render.pack, atlas);
    ASSERT_TRUE(named.ok());
    EXPECT_EQ(animation_title(named->front().bytes), std::string("Kavrion Jett Wait") + '\0');

    // Only the en entry is removed, so the change in the title comes from that entry alone.
    render.pack.names.erase("en");
    auto unnamed = cursor_pack_render(render.manifest, render.pack, atlas);
    ASSERT_TRUE(unnamed.ok());
    EXPECT_EQ(animation_title(unnamed->front().bytes), std::string("Kavrion jett Wait") + '\0');
}
