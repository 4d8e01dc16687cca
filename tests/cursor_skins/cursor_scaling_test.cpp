/*
 * Checks scale_pointer_cell, which resizes a square RGBA pointer cell to a target side, and
 * scale_pointer_hotspot, which carries a hotspot from the cell over to a scaled image. Each case
 * builds a small cell pixel by pixel with put, scales it and reads it back with at, so one case
 * pins one rule. The rules covered are block votes at half size, coverage-weighted votes at three
 * quarters, plain repetition at whole multiples, and the hotspot's scaling with its one-step move
 * onto the tip. The cases place the dark cutoff between grey 69 and grey 71.
 */
#include "cursor_skins/cursor_scaling.h"

#include <gtest/gtest.h>
#include <optional>

using namespace kavrion::cursor_skins;
using kavrion::images::RgbaImage;

namespace {

// Compared by value with the defaulted ==, so EXPECT_EQ can report a whole pixel. A default Px is
// all zero, which is fully transparent.
struct Px {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(Px const&) const = default;
};

// The fully transparent pixel with zero colour, which the scaler is expected to give wherever
// nothing survives.
constexpr Px T {};
// Luma 20, far below the dark cutoff.
constexpr Px dark { 20, 20, 20, 255 };
constexpr Px other_dark { 40, 10, 60, 255 }; // luma about 25
// light has a luma near 184 and other_light near 155, both far above the dark cutoff.
constexpr Px light { 200, 180, 160, 255 };
constexpr Px other_light { 90, 200, 90, 255 };

RgbaImage blank(std::uint32_t side)
{
    // Every byte is zero, so the cell starts fully transparent. Widening side to size_t before
    // multiplying keeps side * side * 4 from wrapping in 32 bits.
    return { side, side, std::vector<std::uint8_t>(std::size_t { side } * side * 4) };
}

void put(RgbaImage& image, std::uint32_t x, std::uint32_t y, Px p)
{
    // Row-major with four bytes per pixel in R, G, B, A order: in a 2-wide image, (1, 1) starts at
    // byte (1 * 2 + 1) * 4 = 12.
    std::uint8_t* at = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
    at[0] = p.r, at[1] = p.g, at[2] = p.b, at[3] = p.a;
}

Px at(RgbaImage const& image, std::uint32_t x, std::uint32_t y)
{
    std::uint8_t const* p = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
    return { p[0], p[1], p[2], p[3] };
}

Px with_alpha(Px p, std::uint8_t alpha) { return { p.r, p.g, p.b, alpha }; }

}

TEST(PointerScaling, HalfSizeFollowsTheBlockRule)
{
    struct Case {
        char const* name;
        std::array<Px, 4> block; // (0, 0), (1, 0), (0, 1), (1, 1)
        Px expected;
    };
    // Taken together, the cases expect these rules. A colour found three times wins. Otherwise a
    // dark pixel wins, and among several darks the first in block order wins. A dark pixel that is
    // the only opaque one comes out at alpha 160, whatever its own alpha. A lone light pixel
    // vanishes. Otherwise the most frequent colour wins, and a tie goes to the first seen.
    Case const cases[] = {
        { "nothing opaque", { T, T, T, T }, T },
        { "a lone dark pixel", { T, dark, T, T }, with_alpha(dark, 160) },
        { "a lone faint dark pixel counts as opaque", { T, T, with_alpha(dark, 7), T }, with_alpha(dark, 160) },
        { "a lone light pixel", { light, T, T, T }, T },
        { "grey 69 is dark", { Px { 69, 69, 69, 255 }, T, T, T }, { 69, 69, 69, 160 } },
        { "grey 71 is not", { Px { 71, 71, 71, 255 }, T, T, T }, T },
        { "three light and one dark", { light, light, dark, light }, light },
        { "two light colours and one dark", { light, other_light, T, dark }, dark },
        { "one dark among four with no colour three times", { light, other_light, light, dark }, dark },
        { "two darks give the first", { light, other_dark, dark, light }, other_dark },
        { "the more frequent light colour", { other_light, light, light, T }, light },
        { "equal counts give the first seen", { other_light, light, light, other_light }, other_light },
        { "two lights apart", { light, T, other_light, T }, light },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage cell = blank(2);
        // i % 2 and i / 2 lay the four entries out in the order noted on block.
        for (std::uint32_t i = 0; i < 4; ++i)
            put(cell, i % 2, i / 2, c.block[i]);
        // A target of 1 from a side of 2 is half size, so the single output pixel is the vote of
        // the whole block.
        EXPECT_EQ(at(scale_pointer_cell(cell, 1), 0, 0), c.expected);
    }
}

TEST(PointerScaling, HalfSizeTakesEachBlockFromItsOwnPlace)
{
    RgbaImage cell = blank(64);
    // (37, 12) lies in the block whose corner is (36, 12), so only output (18, 6) may change. A
    // mark anywhere else would show that a block was read from the wrong place.
    put(cell, 37, 12, dark);
    RgbaImage const scaled = scale_pointer_cell(cell, 32);
    ASSERT_EQ(scaled.width, 32u);
    for (std::uint32_t y = 0; y < 32; ++y) {
        for (std::uint32_t x = 0; x < 32; ++x)
            EXPECT_EQ(at(scaled, x, y), x == 18 && y == 6 ? with_alpha(dark, 160) : T) << x << "," << y;
    }
}

TEST(PointerScaling, ThreeQuarterSizeVotesOnCoverage)
{
    // A 4-pixel cell to 3 pixels has the ratio of 64 to 48. Output (0, 0) covers source (0, 0) whole
    // and a third of (1, 0) and (0, 1) and a ninth of (1, 1); output (1, 1) covers four pixels alike.
    struct Case {
        char const* name;
        std::vector<std::pair<std::array<std::uint32_t, 2>, Px>> source;
        std::array<std::uint32_t, 2> output;
        Px expected;
    };
    // Output (0, 0) spans 16/9 source pixels. Three darks weigh 1/3 + 1/3 + 1/9 = 7/9, which is
    // 7/16 of that span and over a third, so dark wins. The same weight of light is under half and
    // gives T, while one light pixel at 9/16 passes. A dark weight of 1/3 is only 3/16, so the
    // heaviest colour wins instead. At output (1, 1) each of the four pixels weighs 4/9, so the
    // two colours tie at 8/9 and other_light, first seen at (1, 1), wins.
    Case const cases[] = {
        { "an outline over a third of the footprint", { { { 1, 0 }, dark }, { { 0, 1 }, dark }, { { 1, 1 }, dark } },
            { 0, 0 }, dark },
        { "light pixels in the same places", { { { 1, 0 }, light }, { { 0, 1 }, light }, { { 1, 1 }, light } },
            { 0, 0 }, T },
        { "one light pixel over half", { { { 0, 0 }, light } }, { 0, 0 }, light },
        { "dark over a third beats a heavier light colour",
            { { { 0, 0 }, light }, { { 1, 0 }, dark }, { { 0, 1 }, dark }, { { 1, 1 }, dark } }, { 0, 0 }, dark },
        { "dark under a third gives the heaviest colour", { { { 0, 0 }, light }, { { 1, 0 }, dark } }, { 0, 0 },
            light },
        { "the heavier of two darks", { { { 0, 0 }, other_dark }, { { 1, 0 }, dark }, { { 0, 1 }, dark } }, { 0, 0 },
            other_dark },
        { "equal sums give the first seen",
            { { { 2, 1 }, light }, { { 1, 2 }, light }, { { 1, 1 }, other_light }, { { 2, 2 }, other_light } },
            { 1, 1 }, other_light },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage cell = blank(4);
        for (auto const& [place, pixel] : c.source)
            put(cell, place[0], place[1], pixel);
        // 3 from 4 is the same ratio as 48 from 64.
        RgbaImage const scaled = scale_pointer_cell(cell, 3);
        ASSERT_EQ(scaled.width, 3u);
        EXPECT_EQ(at(scaled, c.output[0], c.output[1]), c.expected);
    }
}

TEST(PointerScaling, WholeMultiplesRepeatEachPixelAndClearTransparentOnes)
{
    RgbaImage cell = blank(64);
    for (std::uint32_t y = 0; y < 64; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            std::uint8_t const alphas[] = { 0, 255, 100 };
            // Every channel fits a byte: x * 4 is at most 252 and x + y at most 126. The alpha
            // cycles through 0, 255 and 100, so a third of the pixels are transparent but still
            // carry colour.
            put(cell, x, y, { std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t(x + y), alphas[(x + y) % 3] });
        }
    }
    for (std::uint32_t size : { 128u, 256u }) {
        SCOPED_TRACE(size);
        RgbaImage const scaled = scale_pointer_cell(cell, size);
        ASSERT_EQ(scaled.width, size);
        // The block is 2 at 128 and 4 at 256, and output (x, y) copies source (x / block, y /
        // block).
        std::uint32_t const block = size / 64;
        for (std::uint32_t y = 0; y < size; ++y) {
            for (std::uint32_t x = 0; x < size; ++x) {
                Px const source = at(cell, x / block, y / block);
                // ASSERT stops at the first mismatch rather than flooding the log. A transparent
                // source must come out as T, with its colour bytes cleared.
                ASSERT_EQ(at(scaled, x, y), source.a ? source : T) << x << "," << y;
            }
        }
    }
    // At the native side the cell comes back byte for byte, and here the colour of transparent
    // pixels is kept.
    EXPECT_EQ(scale_pointer_cell(cell, 64), cell);
}

TEST(PointerScaling, HotspotScalesDownAndMovesOntoTheTipOnlyWhenScalingLostIt)
{
    struct Case {
        char const* name;
        std::array<std::uint32_t, 2> hotspot;
        bool master_opaque;
        std::uint32_t size;
        std::vector<std::array<std::uint32_t, 2>> scaled_opaque;
        PointerHotspot expected;
    };
    // The expected hotspot is h * size / 64 rounded down. 63 * 32 / 64 = 31.5 gives 31, and 5 * 48
    // / 64 = 3.75 gives 3, so the tip at (0, 5) lands on (0, 3). When that scaled pixel is
    // transparent and the master tip is opaque, the hotspot moves one step: right, then down, then
    // diagonally. (63, 10) lands on (47, 7); x = 48 lies outside, so it goes down to (47, 8). A
    // hotspot past the cell is held at 31 for size 32.
    Case const cases[] = {
        { "centre at 32", { 32, 32 }, false, 32, {}, { 16, 16 } },
        { "centre at 48", { 32, 32 }, false, 48, {}, { 24, 24 } },
        { "centre at 256", { 32, 32 }, false, 256, {}, { 128, 128 } },
        { "corner at 32", { 63, 63 }, false, 32, {}, { 31, 31 } },
        { "corner at 256", { 63, 63 }, false, 256, {}, { 252, 252 } },
        { "to the right first", { 0, 5 }, true, 48, { { 1, 3 }, { 0, 4 }, { 1, 4 } }, { 1, 3 } },
        { "then down", { 0, 5 }, true, 48, { { 0, 4 }, { 1, 4 } }, { 0, 4 } },
        { "then diagonally", { 0, 5 }, true, 48, { { 1, 4 } }, { 1, 4 } },
        { "nowhere to go", { 0, 5 }, true, 48, { { 2, 3 } }, { 0, 3 } },
        { "never from a transparent tip", { 0, 5 }, false, 48, { { 1, 3 } }, { 0, 3 } },
        { "not when the scaled pixel is opaque", { 0, 5 }, true, 48, { { 0, 3 }, { 1, 3 } }, { 0, 3 } },
        { "only inside the image", { 63, 10 }, true, 48, { { 47, 8 } }, { 47, 8 } },
        { "past the cell: lowered, never moved", { 100, 5 }, false, 32, { { 31, 2 } }, { 31, 2 } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage cell = blank(64);
        // Only the master pixel under the hotspot matters. (100, 5) lies outside the cell, so that
        // case leaves the pixel unset.
        if (c.master_opaque)
            put(cell, c.hotspot[0], c.hotspot[1], light);
        // The scaled image is built by hand rather than scaled, so each case fixes exactly which
        // scaled pixels are opaque.
        RgbaImage scaled = blank(c.size);
        for (auto const& [x, y] : c.scaled_opaque)
            put(scaled, x, y, light);
        EXPECT_EQ(scale_pointer_hotspot(cell, scaled, c.hotspot), c.expected);
    }
}
