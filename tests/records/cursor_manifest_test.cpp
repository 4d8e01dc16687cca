/*
 * Checks the cursor manifest built into the program: the exact shape of its text, its parsed
 * contents, and that writing it back gives the same size and record. embedded() reads it anew for
 * each test. The checks assume the packs keep the order listed in pack_ids and the roles keep the
 * order in role_names.
 */
#include "records/cursor_records.h"
#include "records/record_io.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavrion::records;
using namespace kavrion::records::cursor_skins;

namespace {

// Byte length of the embedded text, including its single final line feed; both the raw text and
// the rewritten manifest must match it.
constexpr std::size_t manifest_size = 19596;

constexpr std::array<std::string_view, 13> pack_ids { "clove", "hush", "jett", "reyna", "sage", "chamber", "sova",
    "fade", "neon", "phoenix", "omen", "yoru", "raze" };
constexpr std::array<std::string_view, 15> role_names { "Arrow", "Help", "AppStarting", "Wait", "Hand", "IBeam",
    "Crosshair", "No", "SizeNS", "SizeWE", "SizeNWSE", "SizeNESW", "SizeAll", "UpArrow", "NWPen" };

// On a read failure this records a test failure and returns an empty Manifest, so callers assert
// on packs.size() before indexing.
Manifest embedded()
{
    auto read = read_record_text<Manifest>(embedded_cursor_manifest());
    EXPECT_TRUE(read.ok()) << read.error().text();
    return read.ok() ? *read : Manifest {};
}

}

TEST(CursorManifest, IsCompactJsonOfTheExpectedSizeEndingInALineFeed)
{
    std::string_view const text = embedded_cursor_manifest();
    EXPECT_EQ(text.size(), manifest_size);
    EXPECT_EQ(text.back(), '\n');
    // No space, tab or carriage return may appear anywhere, and the only line feed is the last
    // byte.
    EXPECT_EQ(text.find_first_of(" \t\r"), std::string_view::npos);
    EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(CursorManifest, ReadsThirteenPacksOfFifteenRolesInDocumentOrder)
{
    Manifest const manifest = embedded();
    EXPECT_EQ(manifest.version, 1);
    EXPECT_EQ(manifest.master, 64u);
    EXPECT_EQ(manifest.columns, 8u);
    EXPECT_EQ(manifest.sizes, (std::vector<std::uint32_t> { 32, 48, 64, 96, 128, 256 }));
    ASSERT_EQ(manifest.packs.size(), pack_ids.size());
    for (std::size_t p = 0; p < pack_ids.size(); ++p) {
        PackDef const& pack = manifest.packs[p];
        SCOPED_TRACE(pack.id);
        EXPECT_EQ(pack.id, pack_ids[p]);
        EXPECT_EQ(pack.atlas, "assets/cursors/" + pack.id + ".png");
        EXPECT_EQ(pack.names.size(), 5u);
        // Upper-cases the first letter by ASCII arithmetic, which assumes it is lowercase; for
        // example jett becomes Jett, the name each of the four listed languages must hold. The
        // fifth name is not compared here.
        std::string capitalised = pack.id;
        capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
        for (char const* language : { "zh-TW", "en", "ja", "ko" })
            EXPECT_EQ(pack.names.at(language), capitalised);
        ASSERT_EQ(pack.roles.size(), role_names.size());
        for (std::size_t r = 0; r < role_names.size(); ++r)
            EXPECT_EQ(pack.roles[r].role, role_names[r]);
    }
}

TEST(CursorManifest, PacksDifferOnlyInNamesAccentsAndPointerHotSpots)
{
    Manifest const manifest = embedded();
    ASSERT_EQ(manifest.packs.size(), pack_ids.size());
    PackDef const& hush = manifest.packs[1];
    EXPECT_EQ(hush.names.at("zh-CN"), "遐思");
    EXPECT_EQ(hush.accent, (std::array<std::uint8_t, 3> { 204, 39, 160 }));
    EXPECT_EQ(hush.roles[2], (RoleDef { "AppStarting", "working.ani", 48, 24, 8, { 1, 3 } }));
    EXPECT_EQ(hush.roles[4], (RoleDef { "Hand", "link.ani", 88, 24, 8, { 26, 11 } }));
    EXPECT_EQ(manifest.packs[2].roles[4].hotspot, (std::array<std::uint32_t, 2> { 29, 7 }));
    EXPECT_EQ(manifest.packs[9].names.at("zh-CN"), "不死鸟");

    PackDef const& raze = manifest.packs.back();
    EXPECT_EQ(raze.roles[3], (RoleDef { "Wait", "busy.ani", 72, 16, 5, { 32, 32 } }));
    EXPECT_EQ(raze.roles[11], (RoleDef { "SizeNESW", "sizenesw.cur", 118, 1, 0, { 32, 30 } }));
    EXPECT_EQ(raze.roles[14], (RoleDef { "NWPen", "nwpen.cur", 121, 1, 0, { 10, 52 } }));

    // raze is the reference pack: every pack must match its roles exactly, except for the hot
    // spots of these four roles, which each pack sets itself.
    constexpr std::array<std::size_t, 4> own_hotspot_roles { 0, 1, 2, 4 }; // Arrow, Help, AppStarting, Hand
    for (PackDef const& pack : manifest.packs) {
        SCOPED_TRACE(pack.id);
        for (std::size_t r = 0; r < role_names.size(); ++r) {
            RoleDef expected = raze.roles[r];
            if (std::find(own_hotspot_roles.begin(), own_hotspot_roles.end(), r) != own_hotspot_roles.end())
                expected.hotspot = pack.roles[r].hotspot;
            EXPECT_EQ(pack.roles[r], expected);
        }
        // Within each pack Arrow, Help and AppStarting share one hot spot, so the Arrow and Help
        // of hush are also at 1,3.
        EXPECT_EQ(pack.roles[0].hotspot, pack.roles[1].hotspot);
        EXPECT_EQ(pack.roles[0].hotspot, pack.roles[2].hotspot);
    }
}

TEST(CursorManifest, RoundTripsThroughTheWriter)
{
    Manifest const manifest = embedded();
    // The compact writer output is given a line feed before comparing, matching the embedded
    // text's final byte.
    std::string const written = write_record_compact(manifest) + "\n";
    EXPECT_EQ(written.size(), manifest_size);
    auto again = read_record_text<Manifest>(written);
    ASSERT_TRUE(again.ok()) << again.error().text();
    EXPECT_EQ(*again, manifest);
}
