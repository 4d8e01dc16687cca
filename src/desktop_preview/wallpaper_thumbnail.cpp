/*
 * Turns the bytes of a wallpaper file into a Ready WallpaperPreview in five stages: size and
 * format checks, a bounded decode, scaling into a 960 x 540 box, a fast PNG encode, and base64
 * into a data URL. The clock is checked before the work, inside the decoder through its callback,
 * and after the decode and after the encode. A passed deadline therefore gives the timed-out text
 * at any stage. Every failure becomes exactly one reason text.
 */
#include "desktop_preview/wallpaper_thumbnail.h"

#include "desktop_preview/preview_texts.h"
#include "images/box_scale.h"
#include "images/image_format.h"
#include "images/png_encoder.h"
#include "records/base64_bytes.h"

namespace kavrion::desktop_preview {

namespace {

    constexpr std::size_t largest_input = 16'777'216;
    constexpr std::uint32_t largest_side = 8'192;
    constexpr std::uint64_t largest_pixel_count = 16'777'216;
    constexpr std::uint64_t decoder_memory = 67'108'864;
    constexpr std::uint32_t largest_scan_count = 1'000;
    constexpr images::BoxSize thumbnail_box { 960, 540 };
    constexpr std::size_t output_budget = 1'500'000;
    constexpr int fast_compression = 1;
    constexpr std::string_view data_url_prefix = "data:image/png;base64,";

    // Corrupt and None both fall through to the generic not-decodable text.
    std::string_view decode_failure_text(images::DecodeFailure failure)
    {
        switch (failure) {
        case images::DecodeFailure::Refused:
            return texts::header_refused;
        case images::DecodeFailure::TooLarge:
            return texts::picture_too_large;
        case images::DecodeFailure::Stopped:
            return texts::timed_out;
        case images::DecodeFailure::Corrupt:
        case images::DecodeFailure::None:
            break;
        }
        return texts::not_decodable;
    }

}

// The decoded-byte, chunk and decoder-memory limits all share the 67,108,864 figure. The pixel
// limit is tighter than the side limits: 8,192 x 8,192 is 67,108,864 pixels, which is over
// 16,777,216 even though each side passes.
images::DecodeLimits const wallpaper_decode_limits {
    .max_width = largest_side,
    .max_height = largest_side,
    .max_pixels = largest_pixel_count,
    .max_decoded_bytes = decoder_memory,
    .max_chunk_bytes = decoder_memory,
    .max_decoder_memory = decoder_memory,
    .max_scans = largest_scan_count,
};

Result<WallpaperPreview> wallpaper_make_thumbnail(std::span<std::uint8_t const> bytes, PreviewClock const& clock)
{
    if (clock.deadline_passed())
        return Error(texts::timed_out);
    // Empty input also gets the file_too_large text.
    if (bytes.empty() || bytes.size() > largest_input)
        return Error(texts::file_too_large);
    if (images::image_format_of(bytes) == images::ImageFormat::Unknown)
        return Error(texts::format_unsupported);
    auto const decoded
        = images::decode_image(bytes, wallpaper_decode_limits, [&clock] { return !clock.deadline_passed(); });
    if (decoded.failure != images::DecodeFailure::None)
        return Error(decode_failure_text(decoded.failure));
    if (clock.deadline_passed())
        return Error(texts::timed_out);
    images::RgbaImage const thumbnail = images::scale_to_fit(decoded.image, thumbnail_box);
    // Uses compression level 1 with the output capped at 1,500,000 bytes; any encode failure,
    // including a larger output, gives not_encodable.
    auto const encoded = images::encode_png(thumbnail, { fast_compression, output_budget });
    if (encoded.failure != images::EncodeFailure::None)
        return Error(texts::not_encodable);
    if (clock.deadline_passed())
        return Error(texts::timed_out);
    // The source keeps its default, Windows.
    WallpaperPreview preview;
    preview.status = PreviewStatus::Ready;
    preview.data_url = std::string(data_url_prefix) + records::encode_base64(encoded.bytes);
    preview.width = thumbnail.width;
    preview.height = thumbnail.height;
    return preview;
}

}
