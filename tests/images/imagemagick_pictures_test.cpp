/*
 * Checks decode_image against ImageMagick as the reference. PNG and BMP variants, made by convert
 * or by our own builder, must decode to exactly the bytes convert reports. JPEG files cut short
 * must come out Corrupt. Each case first checks header bytes to prove the file is the variant its
 * name claims. first_difference turns a mismatch into a readable position and both pixel values.
 */
#include "images/image_builders.h"
#include "images/image_format.h"
#include "images/imagemagick.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavrion::images;
using namespace kavrion::testing;

namespace {

constexpr DecodeLimits roomy { 8192, 8192, 16'777'216, 67'108'864, 67'108'864, 67'108'864, 1000 };

// A byte of the file that shows it is the kind the row means to test.
struct Mark {
    std::size_t offset;
    std::uint8_t value;
};
// In PNG, the 8-byte signature, IHDR's length and code, and its width and height put bit depth at
// byte 24 and colour type at 25. In BMP, the 14-byte file header plus 14 bytes of the info header
// put bits per pixel at 28 and compression at 30.
constexpr std::size_t png_bit_depth = 24;
constexpr std::size_t png_colour_type = 25;
constexpr std::size_t bmp_bits = 28;
constexpr std::size_t bmp_compression = 30;

// Where two RGBA pictures of the same width first differ, for a failure worth reading; empty when
// they do not.
std::string first_difference(RgbaImage const& ours, std::vector<std::uint8_t> const& theirs)
{
    // Comparing sizes first also keeps std::mismatch below from reading past theirs.
    if (ours.pixels.size() != theirs.size())
        return std::to_string(ours.pixels.size()) + " bytes against " + std::to_string(theirs.size());
    auto const [at, _] = std::mismatch(ours.pixels.begin(), ours.pixels.end(), theirs.begin());
    if (at == ours.pixels.end())
        return {};
    // A first difference at byte 150 of a 37-wide picture is pixel 37, reported as 0,1.
    auto const pixel = static_cast<std::size_t>(at - ours.pixels.begin()) / 4;
    auto const rgba = [&](std::uint8_t const* p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ","
            + std::to_string(p[3]);
    };
    return "pixel " + std::to_string(pixel % ours.width) + "," + std::to_string(pixel / ours.width) + ": ours "
        + rgba(&ours.pixels[pixel * 4]) + ", ImageMagick's " + rgba(&theirs[pixel * 4]);
}

std::vector<std::string> with(std::vector<std::string> arguments, std::vector<std::string> const& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

}

TEST(ImageMagickPictures, DecodePixelForPixelAsImageMagickDoes)
{
    ImageMagick magick;
    std::vector<std::string> const gradient { "-size", "37x23", "gradient:#ff0000-#0040ff" };
    std::vector<std::string> const translucent = with(
        gradient, { "(", "-size", "37x23", "gradient:#ffffff-#202020", ")", "-compose", "CopyOpacity", "-composite" });
    std::vector<std::string> const grey { "-size", "37x23", "gradient:#ffffff-#000000" };
    std::vector<std::string> const palette = with(gradient, { "-colors", "200", "-type", "Palette" });
    struct Case {
        char const* name;
        ImageBytes file;
        char const* extension;
        std::vector<Mark> marks;
    };
    Case const cases[] = {
        { "png, 16-bit rgba", magick.make(with(translucent, { "-depth", "16" }), "PNG64:picture.png"), ".png",
            { { png_bit_depth, 16 }, { png_colour_type, 6 } } },
        { "png, 16-bit rgb", magick.make(with(gradient, { "-depth", "16" }), "PNG48:picture.png"), ".png",
            { { png_bit_depth, 16 }, { png_colour_type, 2 } } },
        { "png, 16-bit grey",
            magick.make(with(grey, { "-depth", "16", "-define", "png:color-type=0" }), "PNG:picture.png"), ".png",
            { { png_bit_depth, 16 }, { png_colour_type, 0 } } },
        { "png, 16-bit grey and alpha",
            magick.make(with(translucent, { "-colorspace", "Gray", "-depth", "16", "-define", "png:color-type=4" }),
                "PNG:picture.png"),
            ".png", { { png_bit_depth, 16 }, { png_colour_type, 4 } } },
        { "png, 16-bit rgba, interlaced",
            magick.make(with(translucent, { "-depth", "16", "-interlace", "PNG" }), "PNG64:picture.png"), ".png",
            { { png_bit_depth, 16 } } },
        { "bmp, rle8 as ImageMagick writes a palette picture", magick.make(palette, "BMP:picture.bmp"), ".bmp",
            { { bmp_bits, 8 }, { bmp_compression, 1 } } },
        { "bmp, rle8 after the 40-byte header", magick.make(with(palette, { "-compress", "RLE" }), "BMP3:picture.bmp"),
            ".bmp", { { bmp_bits, 8 }, { bmp_compression, 1 } } },
        { "bmp, rle4 with runs and literals",
            bmp_rle_bytes(5, 2, 4, { 5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1 }), ".bmp",
            { { bmp_bits, 4 }, { bmp_compression, 2 } } },
        { "bmp, rle8 with runs and literals", bmp_rle_bytes(5, 2, 8, { 2, 1, 0, 3, 2, 3, 4, 0, 0, 0, 5, 7, 0, 1 }),
            ".bmp", { { bmp_bits, 8 }, { bmp_compression, 1 } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong mark stops the case before decoding, since the comparison would no longer test
        // the named variant.
        for (Mark const mark : c.marks) {
            ASSERT_GT(c.file.size(), mark.offset);
            ASSERT_EQ(c.file[mark.offset], mark.value) << "at " << mark.offset;
        }
        auto const decoded = decode_image(c.file, roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        EXPECT_EQ(
            first_difference(decoded.image, magick.rgba_pixels(c.file, std::string("picture") + c.extension)), "");
    }
}

TEST(ImageMagickPictures, RefuseJpegFilesCutShortInsteadOfShowingThemGrey)
{
    ImageMagick magick;
    // The fixed seed makes the plasma picture the same on every run.
    std::vector<std::string> const plasma { "-seed", "7", "-size", "96x64", "plasma:" };
    struct Case {
        char const* name;
        ImageBytes whole;
    };
    Case const cases[] = {
        { "baseline", magick.make(plasma, "JPEG:picture.jpg") },
        { "progressive", magick.make(with(plasma, { "-interlace", "JPEG" }), "JPEG:picture.jpg") },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(image_format_of(c.whole), ImageFormat::Jpeg);
        auto const decoded = decode_image(c.whole, roomy);
        ASSERT_EQ(decoded.failure, DecodeFailure::None);
        EXPECT_EQ(first_difference(decoded.image, magick.rgba_pixels(c.whole, "picture.jpg")), "");
        // Cuts at half, at three quarters, and at all but the last two bytes, which drops the JPEG
        // end marker; each cut must be Corrupt.
        for (std::size_t const kept : { c.whole.size() / 2, c.whole.size() * 3 / 4, c.whole.size() - 2 }) {
            SCOPED_TRACE(std::to_string(kept) + " of " + std::to_string(c.whole.size()) + " bytes");
            ImageBytes const cut(c.whole.begin(), c.whole.begin() + static_cast<std::ptrdiff_t>(kept));
            EXPECT_EQ(decode_image(cut, roomy).failure, DecodeFailure::Corrupt);
        }
    }
}
