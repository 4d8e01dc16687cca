/*
 * Works out a picture's format from its leading bytes and passes the bytes, limits and proceed
 * check to that format's decoder. Detection and dispatch rely on the same signature tests, so a
 * buffer reaches only the decoder whose signature it starts with.
 */
#include "images/image_format.h"

#include "images/bmp_decoder.h"
#include "images/gif_decoder.h"
#include "images/jpeg_decoder.h"
#include "images/png_decoder.h"

namespace kavrion::images {

ImageFormat image_format_of(std::span<std::uint8_t const> bytes)
{
    if (starts_with_png_signature(bytes))
        return ImageFormat::Png;
    if (starts_with_jpeg_signature(bytes))
        return ImageFormat::Jpeg;
    if (starts_with_gif_signature(bytes))
        return ImageFormat::Gif;
    if (starts_with_bmp_signature(bytes))
        return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

DecodedImage decode_image(std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed)
{
    switch (image_format_of(bytes)) {
    case ImageFormat::Png:
        return decode_png(bytes, limits, proceed);
    case ImageFormat::Jpeg:
        return decode_jpeg(bytes, limits, proceed);
    case ImageFormat::Gif:
        return decode_gif(bytes, limits, proceed);
    case ImageFormat::Bmp:
        return decode_bmp(bytes, limits, proceed);
    case ImageFormat::Unknown:
        break;
    }
    // Unknown breaks out of the switch to this point, as would any value outside the listed
    // enumerators. Nothing is decoded and the result is Refused.
    return { DecodeFailure::Refused, {} };
}

}
