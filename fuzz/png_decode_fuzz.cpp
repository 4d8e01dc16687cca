// Decodes arbitrary bytes as a PNG file with the limits of the pointer atlases (512 MiB of pixels,
// checked on the header before anything is allocated). A picture that decodes must come out whole,
// and must encode and decode again to the same pixels.
#include "cursor_skins/cursor_render.h"
#include "images/png_decoder.h"
#include "images/png_encoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace kavrion;

namespace {

constexpr std::size_t largest_round_trip = 1 << 20; // pixels; larger pictures only decode

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    images::DecodedImage const decoded
        = images::decode_png(std::span<std::uint8_t const>(data, size), cursor_skins::atlas_decode_limits);
    if (decoded.failure != images::DecodeFailure::None) {
        if (!decoded.image.pixels.empty())
            std::abort();
        return 0;
    }
    images::RgbaImage const& image = decoded.image;
    if (image.width == 0 || image.height == 0 || image.pixels.size() != std::size_t { image.width } * image.height * 4)
        std::abort();
    if (std::size_t { image.width } * image.height > largest_round_trip)
        return 0;
    images::EncodedPng const encoded = images::encode_png(image);
    if (encoded.failure != images::EncodeFailure::None)
        std::abort();
    images::DecodedImage const again = images::decode_png(encoded.bytes, cursor_skins::atlas_decode_limits);
    if (again.failure != images::DecodeFailure::None || again.image != image)
        std::abort();
    return 0;
}
