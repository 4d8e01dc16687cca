/*
 * Tests the wallpaper thumbnail maker, from encoded picture bytes to a PNG data URL. Each accepted
 * picture is checked in two ways: by the size the preview reports, and by decoding the base64 PNG
 * inside its URL. Each refused input is checked by its reason text. A stepping clock shows that
 * the work stops once eight seconds have passed at any stage that reads the clock.
 */
#include "desktop_preview/preview_clocks.h"
#include "desktop_preview/preview_texts.h"
#include "desktop_preview/wallpaper_thumbnail.h"
#include "images/image_builders.h"
#include "images/imagemagick.h"
#include "images/png_decoder.h"
#include "records/base64_bytes.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::desktop_preview;
using namespace kavrion::testing;

namespace {

constexpr std::string_view prefix = "data:image/png;base64,";

// Skips the prefix by its length only, so the caller must check the prefix first. It then decodes
// the PNG with limits built from the 960 x 540 box.
images::RgbaImage decoded_thumbnail(WallpaperPreview const& preview)
{
    auto const bytes = records::decode_base64(preview.data_url->substr(prefix.size()));
    return images::decode_png(*bytes, { 960, 540, 960 * 540, 960 * 540 * 4, 1 << 20 }).image;
}

}

TEST(WallpaperThumbnail, ScalesEveryFormatIntoTheBox)
{
    struct Case {
        char const* name;
        ImageBytes bytes;
        std::uint32_t width;
        std::uint32_t height;
    };
    // Each expected size keeps the aspect ratio inside 960 x 540 and rounds to the nearest pixel.
    // For 3440 x 1440, 1440 x 960 / 3440 = 401.9, so the height is 402. For 1080 x 1920, 1080 x
    // 540 / 1920 = 303.75, so the width is 304. For 961 x 540 the height is 539.4, so 539.
    // Pictures that already fit keep their size.
    Case const cases[] = {
        { "1 x 1", png_bytes(solid_image(1, 1)), 1, 1 },
        { "960 x 540 as it is", png_bytes(solid_image(960, 540)), 960, 540 },
        { "961 x 540", png_bytes(solid_image(961, 540)), 960, 539 },
        { "1920 x 1080", jpeg_bytes(solid_image(1920, 1080)), 960, 540 },
        { "3440 x 1440", jpeg_bytes(solid_image(3440, 1440), JpegKind::Progressive), 960, 402 },
        { "1080 x 1920", bmp_bytes(solid_image(1080, 1920)), 304, 540 },
        { "8192 x 2048, the most pixels", png_bytes(solid_image(8192, 2048)), 960, 240 },
        { "a two-frame gif",
            gif_bytes(4, 2, { { 0, 0, 4, 2, std::vector<std::uint8_t>(8, 0) }, { 0, 0, 1, 1, { 1 } } }), 4, 2 },
        { "an rle8 bmp", bmp_rle_bytes(5, 2, 8, { 5, 1, 0, 0, 5, 2, 0, 1 }), 5, 2 },
        { "an rle4 bmp", bmp_rle_bytes(5, 2, 4, { 5, 0x12, 0, 0, 5, 0x34, 0, 1 }), 5, 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const preview = wallpaper_make_thumbnail(c.bytes, still_clock());
        ASSERT_TRUE(preview.ok()) << preview.error().text();
        EXPECT_EQ(preview->status, PreviewStatus::Ready);
        EXPECT_EQ(preview->source, WallpaperSource::Windows);
        EXPECT_EQ(preview->width, c.width);
        EXPECT_EQ(preview->height, c.height);
        EXPECT_EQ(preview->reason, std::nullopt);
        ASSERT_TRUE(preview->data_url->starts_with(prefix));
        // Padded base64 text always has a length divisible by 4.
        EXPECT_EQ((preview->data_url->size() - prefix.size()) % 4, 0u);
        auto const image = decoded_thumbnail(*preview);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
}

TEST(WallpaperThumbnail, RefusesWhatItCannotShowWithItsReason)
{
    ImageBytes jpeg_named_png = jpeg_bytes(solid_image(20, 10)); // the name plays no part
    ImageBytes const webp { 'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' ' };
    // This is one column past the 8192 width that the scaling test accepts, so the width alone
    // decides the refusal.
    ImageBytes too_wide = png_bytes(solid_image(8193, 1));
    // 72,000,000 bytes decoded at 8 bytes a pixel, though 36,000,000 once scaled to 8-bit RGBA.
    ImageBytes const wide_samples
        = ImageMagick().make({ "-size", "3000x3000", "xc:#336699", "-depth", "16" }, "PNG64:wallpaper.png");
    ImageBytes const whole_jpeg = jpeg_bytes(noise_image(64, 64));
    // Half of a noise JPEG. The test expects it to fail while decoding rather than at the header.
    ImageBytes const cut_jpeg(
        whole_jpeg.begin(), whole_jpeg.begin() + static_cast<std::ptrdiff_t>(whole_jpeg.size() / 2));
    struct Case {
        char const* name;
        ImageBytes bytes;
        std::string_view reason;
    };
    // An empty input is reported as file_too_large. The noise picture already fits the box and
    // fails only because its encoded PNG exceeds the output budget.
    Case const cases[] = {
        { "empty", {}, texts::file_too_large },
        { "webp", webp, texts::format_unsupported },
        { "8193 x 1", too_wide, texts::header_refused },
        { "a corrupt png header", ImageBytes { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0 },
            texts::header_refused },
        { "noise above the output budget", png_bytes(noise_image(960, 540)), texts::not_encodable },
        { "3000 x 3000 at 16 bits a sample", wide_samples, texts::picture_too_large },
        { "a jpeg cut short", cut_jpeg, texts::not_decodable },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const preview = wallpaper_make_thumbnail(c.bytes, still_clock());
        ASSERT_FALSE(preview.ok());
        EXPECT_EQ(preview.error().text(), c.reason);
    }
    // Checked outside the table because it must succeed: the bytes are read as JPEG whatever the
    // variable is called.
    EXPECT_TRUE(wallpaper_make_thumbnail(jpeg_named_png, still_clock()).ok());
}

TEST(WallpaperThumbnail, StopsAtEachStageOnceEightWholeSecondsHavePassed)
{
    ImageBytes const picture = png_bytes(solid_image(2, 2));
    // The clock is read at steps 1, 6, 8 and 12 in turn.
    struct Case {
        char const* name;
        std::vector<double> readings;
        bool ready;
    };
    // Readings of 7.99 never reach the limit. Each other row reaches 8.0 at a different reading,
    // so each stage's check is shown ending the run with timed_out. The shorter lists hold only
    // the readings taken before the run stops.
    Case const cases[] = {
        { "7.99 s at every step", { 7.99, 7.99, 7.99, 7.99 }, true },
        { "8 s at step 1", { 8.0 }, false },
        { "8 s at step 6", { 1, 8.0 }, false },
        { "8 s at step 8", { 1, 2, 8.0 }, false },
        { "8 s at step 12", { 1, 2, 3, 8.0 }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const preview = wallpaper_make_thumbnail(picture, stepping_clock(c.readings));
        EXPECT_EQ(preview.ok(), c.ready);
        if (!c.ready) {
            EXPECT_EQ(preview.error().text(), texts::timed_out);
        }
    }
}
