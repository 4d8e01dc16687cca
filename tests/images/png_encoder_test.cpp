/*
 * Tests encode_png by round trip and by byte layout. The output must hold only IHDR, IDAT and
 * IEND, with an 8-bit RGBA header, and must decode through decode_png to the same pixels. It must
 * repeat byte for byte, keep to an output budget, and reject pictures whose buffer does not match
 * their size.
 */
#include "images/png_builder.h"
#include "images/png_decoder.h"
#include "images/png_encoder.h"

#include <gtest/gtest.h>

using namespace kavrion::images;
using namespace kavrion::testing;

namespace {

constexpr DecodeLimits roomy { 1000, 1000, 1'000'000, 4'000'000, 1'000'000 };

RgbaImage gradient(std::uint32_t width, std::uint32_t height)
{
    RgbaImage image { width, height, std::vector<std::uint8_t>(std::size_t { width } * height * 4) };
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    return image;
}

}

TEST(PngEncoder, WritesRgbaThatDecodesToTheSamePixelsWithNothingButImageChunks)
{
    for (RgbaImage const& image : { gradient(1, 1), gradient(33, 7), gradient(256, 256) }) {
        SCOPED_TRACE(image.width);
        EncodedPng const encoded = encode_png(image);
        ASSERT_EQ(encoded.failure, EncodeFailure::None);
        ASSERT_TRUE(starts_with_png_signature(encoded.bytes));
        std::vector<std::string> codes = png_chunk_codes(encoded.bytes);
        EXPECT_EQ(codes.front(), "IHDR");
        EXPECT_EQ(codes.back(), "IEND");
        // Every chunk between the first and the last must be IDAT, however many there are; bytes
        // 16 to 28 below are IHDR's 13 data bytes.
        for (std::size_t i = 1; i + 1 < codes.size(); ++i)
            EXPECT_EQ(codes[i], "IDAT");
        // IHDR: width, height, then depth 8, colour type 6 (RGBA), compression, filter, no interlace.
        EXPECT_EQ(Bytes(encoded.bytes.begin() + 16, encoded.bytes.begin() + 29),
            ihdr_data({ image.width, image.height, 8, 6, 0 }));
        DecodedImage const decoded = decode_png(encoded.bytes, roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        EXPECT_EQ(decoded.image, image);
    }
}

TEST(PngEncoder, GivesTheSameBytesEveryTime)
{
    RgbaImage const image = gradient(96, 96);
    EXPECT_EQ(encode_png(image).bytes, encode_png(image).bytes);
    EXPECT_EQ(encode_png(image, { 9 }).bytes, encode_png(image, { 9 }).bytes);
    // The same options must repeat exactly, while an option value of 0 must give bytes different
    // from the default.
    EXPECT_NE(encode_png(image, { 0 }).bytes, encode_png(image).bytes);
}

TEST(PngEncoder, KeepsToTheOutputBudget)
{
    RgbaImage const image = gradient(64, 64);
    std::size_t const size = encode_png(image).bytes.size();
    struct Case {
        char const* name;
        std::size_t budget;
        EncodeFailure expected;
    };
    // size is the default output length: a budget of exactly that succeeds, one less fails, and a
    // failure returns no bytes.
    Case const cases[] = {
        { "exactly the file", size, EncodeFailure::None },
        { "one byte short", size - 1, EncodeFailure::OverBudget },
        { "not even the signature", 4, EncodeFailure::OverBudget },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EncodedPng const encoded = encode_png(image, { .max_output_bytes = c.budget });
        EXPECT_EQ(encoded.failure, c.expected);
        EXPECT_EQ(encoded.bytes.size(), c.expected == EncodeFailure::None ? size : 0);
    }
}

TEST(PngEncoder, RefusesAPictureWithoutPixels)
{
    // A 0 x 0 picture, and a 2 x 2 one holding 15 bytes instead of 16, must both be Failed.
    RgbaImage const cases[] = { { 0, 0, {} }, { 2, 2, std::vector<std::uint8_t>(15) } };
    for (RgbaImage const& image : cases)
        EXPECT_EQ(encode_png(image).failure, EncodeFailure::Failed);
}
