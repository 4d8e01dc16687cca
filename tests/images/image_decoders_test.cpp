/*
 * Tests the format-sniffing decoder and the box scaler through their public calls. image_format_of
 * must name each format from its bytes. decode_image must turn PNG, JPEG, GIF and BMP, including
 * run-length BMP, into top-down 8-bit RGBA, or else report a DecodeFailure. size_to_fit and
 * scale_to_fit must shrink pictures into a box. The image_builders helpers write every input, so
 * each case controls exactly which bytes the decoder sees.
 */
#include "images/box_scale.h"
#include "images/image_builders.h"
#include "images/image_format.h"

#include <gtest/gtest.h>

using namespace kavrion::images;
using namespace kavrion::testing;

namespace {

// Wide enough that no case here trips a limit; the limits test below uses a tighter set whose
// leading values cap the sides and the pixel count.
constexpr DecodeLimits roomy { 8192, 8192, 16'777'216, 67'108'864, 67'108'864, 67'108'864, 1000 };

// The pixel at x, y as 0xRRGGBBAA.
std::uint32_t pixel(RgbaImage const& image, std::uint32_t x, std::uint32_t y)
{
    // Rows are width * 4 bytes, top row first. y is widened to size_t before the multiply so large
    // pictures do not wrap. For x 2, y 1 in a 4-wide image the pixel starts at byte (1 * 4 + 2) *
    // 4 = 24.
    std::uint8_t const* p = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
    return (std::uint32_t { p[0] } << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// True when each of the four bytes differs by at most tolerance. 0x336699ff against 0x35669aff
// with tolerance 3 differs by 2, 0, 1, 0 and passes; tolerance 0 demands equality.
bool near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    }
    return true;
}

}

TEST(ImageDecoders, DecodeEachFormatByItsContentToRgba)
{
    RgbaImage const picture = solid_image(7, 5, 0x336699ff);
    struct Case {
        char const* name;
        ImageBytes bytes;
        ImageFormat format;
        int tolerance; // JPEG is lossy
    };
    // All five files hold the same 7 x 5 solid colour, so every decoded pixel must be 0x336699ff
    // within the case's tolerance.
    Case const cases[] = {
        { "png", png_bytes(picture), ImageFormat::Png, 0 },
        { "baseline jpeg", jpeg_bytes(picture), ImageFormat::Jpeg, 3 },
        { "progressive jpeg", jpeg_bytes(picture, JpegKind::Progressive), ImageFormat::Jpeg, 3 },
        { "bmp, bottom-up", bmp_bytes(picture), ImageFormat::Bmp, 0 },
        { "bmp, top-down", bmp_bytes(picture, true), ImageFormat::Bmp, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image_format_of(c.bytes), c.format);
        auto const decoded = decode_image(c.bytes, roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        ASSERT_EQ(decoded.image.width, 7u);
        ASSERT_EQ(decoded.image.height, 5u);
        for (std::uint32_t y = 0; y < 5; ++y) {
            for (std::uint32_t x = 0; x < 7; ++x)
                ASSERT_TRUE(near(pixel(decoded.image, x, y), 0x336699ff, c.tolerance)) << x << "," << y;
        }
    }
}

TEST(ImageDecoders, KeepRowOrderOfBmpFiles)
{
    RgbaImage picture = solid_image(2, 2, 0x000000ff);
    // One red corner makes the picture asymmetric, so a bottom-up file left in file order would
    // put the red pixel at the bottom left and differ.
    picture.pixels[0] = 255; // top left red
    for (bool const top_down : { false, true }) {
        auto const decoded = decode_image(bmp_bytes(picture, top_down), roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        EXPECT_EQ(decoded.image, picture);
    }
}

TEST(ImageDecoders, DrawOnlyTheFirstGifFrameOnItsScreen)
{
    // Frame 1 covers the right half of a 4 x 2 screen, with a transparent pixel; frame 2 covers all.
    GifFrame const first { 2, 0, 2, 2, { 0, 3, 1, 2 }, 3 };
    // If drawn, this frame would paint the whole screen index 1, which is green, so any pixel that
    // is not green shows that it was skipped.
    GifFrame const second { 0, 0, 4, 2, std::vector<std::uint8_t>(8, 1), -1 };
    auto const decoded = decode_image(gif_bytes(4, 2, { first, second }), roomy);
    ASSERT_EQ(decoded.failure, DecodeFailure::None);
    ASSERT_EQ(decoded.image.width, 4u);
    ASSERT_EQ(decoded.image.height, 2u);
    // Outside the first frame, and at its transparent index 3, pixels stay 0x00000000; indices 0,
    // 1 and 2 come out red, green and blue.
    EXPECT_EQ(pixel(decoded.image, 0, 0), 0x00000000u);
    EXPECT_EQ(pixel(decoded.image, 2, 0), 0xff0000ffu);
    EXPECT_EQ(pixel(decoded.image, 3, 0), 0x00000000u);
    EXPECT_EQ(pixel(decoded.image, 2, 1), 0x00ff00ffu);
    EXPECT_EQ(pixel(decoded.image, 3, 1), 0x0000ffffu);
}

TEST(ImageDecoders, DrawRunLengthEncodedBmpFilesWithinThePicture)
{
    // Records of two bytes: a run (count, index), or 0 and an escape: 0 ends the row, 1 the picture,
    // 2 jumps (right, down), 3 and more are that many literal indices padded to 16-bit words. The
    // first row in the file is the bottom one unless the height is negative.
    struct Case {
        char const* name;
        int bits;
        std::int32_t height;
        ImageBytes records;
        char const* rows; // palette_picture's text, 5 pixels wide
    };
    // The text lists the top row first, and '.' marks pixels no record wrote. Take the first case.
    // Run (2, 1) writes 11 at the bottom left, and the literal of 3 writes 234 plus one pad byte.
    // Then (0, 0) moves up a row, (5, 7) fills it and (0, 1) ends, giving 77777 over 11234.
    Case const cases[] = {
        { "runs and literals", 8, 2, { 2, 1, 0, 3, 2, 3, 4, 0, 0, 0, 5, 7, 0, 1 }, "77777/11234" },
        { "two rows in the file's order, top-down", 8, -2, { 5, 1, 0, 0, 5, 2, 0, 1 }, "11111/22222" },
        { "every row ended and no end mark", 8, 2, { 5, 1, 0, 0, 5, 2, 0, 0 }, "22222/11111" },
        { "a jump skips pixels", 8, 2, { 1, 1, 0, 2, 2, 1, 2, 5, 0, 1 }, "...55/1...." },
        { "an early end of the picture", 8, 2, { 2, 3, 0, 1 }, "...../33..." },
        { "a run past the row's end is cut there", 8, 2, { 9, 2, 0, 0, 5, 4, 0, 1 }, "44444/22222" },
        { "a literal past the row's end is cut there", 8, 2, { 0, 7, 1, 2, 3, 4, 5, 6, 7, 0, 0, 1 }, "...../12345" },
        { "a jump past the last row ends the picture", 8, 2, { 1, 1, 0, 2, 0, 9, 3, 3 }, "...../1...." },
        { "a row end past the last row ends the picture", 8, 1, { 5, 6, 0, 0, 5, 7 }, "66666" },
        { "an index past the palette is black", 8, 2, { 2, 200, 0, 1 }, "...../##..." },
        { "rle4 runs and literals", 4, 2, { 5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1 }, "34567/12121" },
        { "rle4 runs cut at the row's end", 4, 1, { 255, 0xab, 0, 1 }, "ababa" },
    };
    // In RLE4 a run alternates the two nibbles of its byte, so (5, 0x12) gives 12121 and (255,
    // 0xab) is cut to ababa at width 5. The 5-nibble literal takes three bytes plus one pad byte.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const decoded = decode_image(bmp_rle_bytes(5, c.height, c.bits, c.records), roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        EXPECT_EQ(decoded.image, palette_picture(c.rows));
    }
}

TEST(ImageDecoders, ReportRunLengthDataThatEndsBeforeThePictureOrDoesNotFitItsDepth)
{
    // The compression field still says RLE8 while the depth now says 4, a pairing that must be
    // Refused rather than decoded.
    ImageBytes rle8_of_four_bits = bmp_rle_bytes(5, 1, 8, { 0, 1 });
    rle8_of_four_bits[28] = 4; // the bits a pixel
    struct Case {
        char const* name;
        ImageBytes bytes;
        DecodeFailure failure;
    };
    // Each truncated file stops partway through a record. In "cut inside a row", (2, 1) fills the
    // 2-wide row and (0, 0) moves up, leaving a lone 1 that is half a record, so the result is
    // Corrupt.
    Case const cases[] = {
        { "no data", bmp_rle_bytes(2, 2, 8, {}), DecodeFailure::Corrupt },
        { "cut inside a row", bmp_rle_bytes(2, 2, 8, { 2, 1, 0, 0, 1 }), DecodeFailure::Corrupt },
        { "cut inside a literal", bmp_rle_bytes(5, 1, 8, { 0, 5, 1, 2 }), DecodeFailure::Corrupt },
        { "cut inside a jump", bmp_rle_bytes(5, 1, 8, { 0, 2, 1 }), DecodeFailure::Corrupt },
        { "rle8 of 4 bits a pixel", rle8_of_four_bits, DecodeFailure::Refused },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_image(c.bytes, roomy).failure, c.failure);
    }
}

TEST(ImageDecoders, CheckTheLimitsOnTheHeaderAndTheCallersWordBeforeDecoding)
{
    // Sides of at most 8 and at most 32 pixels. 9 x 1 breaks a side and is Refused, while 8 x 5 =
    // 40 pixels passes both side checks and is TooLarge.
    DecodeLimits const small { 8, 8, 32, 32 * 4, 1 << 20, 1 << 20, 10 };
    RgbaImage const wide = solid_image(9, 1);
    RgbaImage const many = solid_image(8, 5);
    struct Case {
        char const* name;
        ImageBytes bytes;
        DecodeFailure failure;
    };
    Case const cases[] = {
        { "png side", png_bytes(wide), DecodeFailure::Refused },
        { "jpeg side", jpeg_bytes(wide), DecodeFailure::Refused },
        { "gif screen", gif_bytes(9, 1, { { 0, 0, 1, 1, { 0 } } }), DecodeFailure::Refused },
        { "gif frame", gif_bytes(2, 1, { { 0, 0, 9, 1, std::vector<std::uint8_t>(9) } }), DecodeFailure::Refused },
        { "bmp side", bmp_header(1, 9), DecodeFailure::Refused },
        { "png pixels", png_bytes(many), DecodeFailure::TooLarge },
        { "jpeg pixels", jpeg_bytes(many), DecodeFailure::TooLarge },
        { "bmp pixels, no data", bmp_header(8, -5), DecodeFailure::TooLarge },
        { "bmp of no rows", bmp_header(3, 0), DecodeFailure::TooLarge },
        { "bmp without its rows", bmp_header(3, 3), DecodeFailure::Corrupt },
        { "webp", { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P' }, DecodeFailure::Refused },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_image(c.bytes, small).failure, c.failure);
    }
    // With roomy limits the only reason left to stop is the callback, whose false answer must give
    // Stopped for each format.
    for (auto const& bytes : { png_bytes(wide), jpeg_bytes(solid_image(2, 2)), bmp_bytes(solid_image(2, 2)),
             gif_bytes(2, 2, { { 0, 0, 2, 2, { 0, 1, 2, 3 } } }) }) {
        EXPECT_EQ(decode_image(bytes, roomy, [] { return false; }).failure, DecodeFailure::Stopped);
    }
}

TEST(BoxScale, FitsTheBoxKeepingTheRatioAndNeverEnlarges)
{
    struct Case {
        BoxSize picture;
        BoxSize expected;
    };
    // The box is 960 x 540, and sides round to the nearest pixel but never below 1. 3440 x 1440
    // scaled by 960/3440 gives a height of 401.86, so 402. 1080 x 1920 is bound by height: 1080 *
    // 540/1920 = 303.75, so 304. 8192 x 1 would round to 0 rows and keeps 1.
    Case const cases[] = {
        { { 1, 1 }, { 1, 1 } },
        { { 960, 540 }, { 960, 540 } },
        { { 961, 540 }, { 960, 539 } },
        { { 1920, 1080 }, { 960, 540 } },
        { { 3440, 1440 }, { 960, 402 } },
        { { 1080, 1920 }, { 304, 540 } },
        { { 8192, 2048 }, { 960, 240 } },
        { { 8192, 1 }, { 960, 1 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height));
        EXPECT_EQ(size_to_fit(c.picture, { 960, 540 }), c.expected);
    }
}

TEST(BoxScale, AveragesWhatEachPixelCoversWeightingPartlyCoveredPixels)
{
    // Three columns into two: each new pixel covers one whole source pixel and half the middle one.
    RgbaImage const source { 3, 1, { 0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255 } };
    // Each output column spans 1.5 source columns: (0 + 0.5 * 90) / 1.5 = 30 and (0.5 * 90 + 180)
    // / 1.5 = 150, while alpha, 255 throughout, stays 255.
    RgbaImage const scaled = scale_to_fit(source, { 2, 1 });
    RgbaImage const expected { 2, 1, { 30, 30, 30, 255, 150, 150, 150, 255 } };
    EXPECT_EQ(scaled, expected);
}
