/*
 * Tests decode_png on files from png_builder. Every colour type and depth must become 8-bit RGBA,
 * and limits must be checked from the header before data is inflated. Broken or foreign files must
 * be told apart as Refused or Corrupt, and ancillary chunks must be skipped.
 */
#include "images/png_builder.h"
#include "images/png_decoder.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kavrion::images;
using namespace kavrion::testing;

namespace {

constexpr DecodeLimits roomy { 1000, 1000, 1'000'000, 4'000'000, 1'000'000 };

Bytes pixels(std::initializer_list<std::uint8_t> rgba) { return rgba; }

struct ColourCase {
    char const* name;
    PngHeader header;
    Bytes scanlines;
    std::vector<PngChunk> extra;
    Bytes expected;
};

}

TEST(PngDecoder, TurnsEveryColourTypeAndDepthInto8BitRgba)
{
    // Each row starts with its filter byte. In 1-bit grey, 0b1010'0000 gives samples 1, 0, 1,
    // which scale to 255, 0, 255. In the palette case 0b0001'0000 gives indices 0 and 1, and tRNS
    // sets entry 0's alpha to 17 while unlisted entry 1 keeps 255.
    ColourCase const cases[] = {
        { "grey, 1 bit", { 3, 1, 1, 0 }, { 0, 0b1010'0000 }, {},
            pixels({ 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255 }) },
        { "grey, 8 bits, one grey transparent", { 2, 1, 8, 0 }, { 0, 7, 200 }, { { "tRNS", { 0, 7 } } },
            pixels({ 7, 7, 7, 0, 200, 200, 200, 255 }) },
        { "grey and alpha", { 1, 1, 8, 4 }, { 0, 90, 30 }, {}, pixels({ 90, 90, 90, 30 }) },
        { "palette, 2 bits, with transparency", { 2, 1, 2, 3 }, { 0, 0b0001'0000 },
            { { "PLTE", { 1, 2, 3, 4, 5, 6 } }, { "tRNS", { 17 } } }, pixels({ 1, 2, 3, 17, 4, 5, 6, 255 }) },
        { "rgb", { 1, 1, 8, 2 }, { 0, 10, 20, 30 }, {}, pixels({ 10, 20, 30, 255 }) },
        { "rgba, 16 bits, scaled with rounding", { 1, 1, 16, 6 }, { 0, 0x80, 0x80, 0x00, 0xff, 0xff, 0xff, 0x01, 0x01 },
            {}, pixels({ 128, 1, 255, 1 }) },
        { "rgb, interlaced", { 2, 2, 8, 2, 1 }, { 0, 1, 1, 1, 0, 2, 2, 2, 0, 3, 3, 3, 4, 4, 4 }, {},
            pixels({ 1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255 }) },
        { "rgba with a filtered row", { 2, 1, 8, 6 }, { 1, 10, 10, 10, 255, 5, 5, 5, 0 }, {},
            pixels({ 10, 10, 10, 255, 15, 15, 15, 255 }) },
    };
    // 16-bit samples round, so 0x00ff gives 1 where truncating would give 0. In the interlaced
    // case, Adam7 pass 1 holds pixel 0,0, pass 6 holds pixel 1,0 and pass 7 the second row. The
    // filtered row uses Sub, adding the left pixel: 5 + 10 = 15.
    for (ColourCase const& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage const decoded = decode_png(simple_png(c.header, c.scanlines, c.extra), roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        EXPECT_EQ(decoded.image.width, c.header.width);
        EXPECT_EQ(decoded.image.height, c.header.height);
        EXPECT_EQ(decoded.image.pixels, c.expected);
    }
}

TEST(PngDecoder, ChecksTheCallersLimitsOnTheHeaderBeforeDecoding)
{
    // Headers that promise more than their data holds: only a failure to decode the data would show
    // that the limit did not stop them first.
    struct Case {
        char const* name;
        PngHeader header;
        DecodeLimits limits;
        DecodeFailure expected;
        std::vector<PngChunk> before_data = {};
    };
    // The decoded bytes count the picture at its own depth, never less than the 4 of the result.
    DecodeLimits const bytes_79_999 { 100, 100, 10'000, 79'999, 1000 };
    DecodeLimits const bytes_80_000 { 100, 100, 10'000, 80'000, 1000 };
    DecodeLimits const bytes_59_999 { 100, 100, 10'000, 59'999, 1000 };
    DecodeLimits const bytes_60_000 { 100, 100, 10'000, 60'000, 1000 };
    DecodeLimits const bytes_40_000 { 100, 100, 10'000, 40'000, 1000 };
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits; with no pixel cap, TooLarge shows the
    // byte count was taken without wrapping.
    Case const cases[] = {
        { "wider than allowed", { 101, 1 }, { 100, 100, 10'000, 40'000, 1000 }, DecodeFailure::Refused },
        { "taller than allowed", { 1, 101 }, { 100, 100, 10'000, 40'000, 1000 }, DecodeFailure::Refused },
        { "more pixels than allowed", { 100, 100 }, { 100, 100, 9'999, 40'000, 1000 }, DecodeFailure::TooLarge },
        { "more decoded bytes than allowed", { 100, 100 }, { 100, 100, 10'000, 39'999, 1000 },
            DecodeFailure::TooLarge },
        { "everything at its limit", { 100, 100 }, { 100, 100, 10'000, 40'000, 1000 }, DecodeFailure::Corrupt },
        { "16-bit rgba, 8 bytes a pixel", { 100, 100, 16, 6 }, bytes_79_999, DecodeFailure::TooLarge },
        { "16-bit rgba at its limit", { 100, 100, 16, 6 }, bytes_80_000, DecodeFailure::Corrupt },
        { "16-bit rgb, 6 bytes a pixel", { 100, 100, 16, 2 }, bytes_59_999, DecodeFailure::TooLarge },
        { "16-bit rgb at its limit", { 100, 100, 16, 2 }, bytes_60_000, DecodeFailure::Corrupt },
        { "16-bit rgb with a transparent colour, 8 bytes a pixel", { 100, 100, 16, 2 }, bytes_79_999,
            DecodeFailure::TooLarge, { { "tRNS", { 0, 1, 0, 2, 0, 3 } } } },
        { "16-bit grey and alpha, 4 bytes a pixel", { 100, 100, 16, 4 }, bytes_40_000, DecodeFailure::Corrupt },
        { "16-bit grey, counted as the 4 of the result", { 100, 100, 16, 0 }, bytes_40_000, DecodeFailure::Corrupt },
        { "sides a 32-bit product would wrap", { 65536, 65536 },
            { 1'000'000, 1'000'000, std::numeric_limits<std::uint64_t>::max(), 1u << 30, 1000 },
            DecodeFailure::TooLarge },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Five scanline bytes are too few for any of these headers, so Corrupt means the limits
        // let the file through.
        DecodedImage const decoded = decode_png(simple_png(c.header, { 0, 1, 2, 3, 4 }, c.before_data), c.limits);
        EXPECT_EQ(decoded.failure, c.expected);
        EXPECT_TRUE(decoded.image.pixels.empty());
    }
}

TEST(PngDecoder, RefusesWhatIsNotAPngAndReportsBrokenData)
{
    // The final check confirms this file decodes, so each failure below comes from its own change.
    Bytes const good = simple_png({ 2, 1, 8, 6 }, { 0, 1, 2, 3, 4, 5, 6, 7, 8 });
    Bytes bad_header_crc = good;
    // Byte 29 lies past the signature, IHDR's length and code, and its 13 data bytes, so it is the
    // first byte of IHDR's CRC.
    bad_header_crc[8 + 8 + 13] ^= 1;
    Bytes bad_data
        = png_file({ { "IHDR", ihdr_data({ 2, 1, 8, 6 }) }, { "IDAT", { 0x78, 0x9c, 1, 2, 3 } }, { "IEND", {} } });
    Bytes short_data = simple_png({ 2, 2, 8, 6 }, { 0, 1, 2, 3, 4, 5, 6, 7, 8 });
    Bytes no_data = png_file({ { "IHDR", ihdr_data({ 2, 1, 8, 6 }) }, { "IEND", {} } });
    Bytes bad_depth = simple_png({ 1, 1, 7, 6 }, { 0, 1, 2, 3, 4 });
    struct Case {
        char const* name;
        Bytes bytes;
        DecodeFailure expected;
    };
    // Dropping 20 bytes removes the 12-byte IEND and the last 8 of IDAT, giving Corrupt. Faults
    // found before pixel data, including no IDAT at all, are Refused.
    Case const cases[] = {
        { "empty", {}, DecodeFailure::Refused },
        { "a JPEG", { 0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0 }, DecodeFailure::Refused },
        { "the signature alone", Bytes(good.begin(), good.begin() + 8), DecodeFailure::Refused },
        { "cut inside the header", Bytes(good.begin(), good.begin() + 20), DecodeFailure::Refused },
        { "a header with a wrong checksum", bad_header_crc, DecodeFailure::Refused },
        { "a bit depth PNG does not have", bad_depth, DecodeFailure::Refused },
        { "data that does not inflate", bad_data, DecodeFailure::Corrupt },
        { "fewer rows than the header says", short_data, DecodeFailure::Corrupt },
        { "no data before the end", no_data, DecodeFailure::Refused },
        { "cut inside the data", Bytes(good.begin(), good.end() - 20), DecodeFailure::Corrupt },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_png(c.bytes, roomy).failure, c.expected);
    }
    EXPECT_EQ(decode_png(good, roomy).failure, DecodeFailure::None);
}

TEST(PngDecoder, SkipsAncillaryChunksHoweverLarge)
{
    // A text chunk far over the chunk allowance is never read into memory.
    Bytes const text(5000, 'x');
    Bytes const png
        = simple_png({ 1, 1, 8, 6 }, { 0, 1, 2, 3, 4 }, { { "tEXt", text }, { "gAMA", { 0, 0, 0x27, 0x10 } } });
    // The last limit here is 100 against a 5000-byte tEXt chunk, so success shows the chunk was
    // skipped.
    DecodedImage const decoded = decode_png(png, { 10, 10, 100, 400, 100 });
    ASSERT_EQ(decoded.failure, DecodeFailure::None);
    EXPECT_EQ(decoded.image.pixels, pixels({ 1, 2, 3, 4 }));
}
