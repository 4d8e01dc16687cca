/*
 * Turns the page's PNG data URL into the bytes of a freshly encoded PNG of the card. Each check
 * runs before the work it guards. The text length is checked before Base64 decoding, the file size
 * and PNG signature before the header is read, and the header's size before any pixel is decoded.
 * The decoded picture is then encoded again under a byte budget, and each failure maps to one of
 * the card texts.
 */
#include "equipment_card/card_payload.h"

#include "equipment_card/card_rules.h"
#include "images/png_decoder.h"
#include "images/png_encoder.h"
#include "records/base64_bytes.h"

namespace kavrion::equipment_card {

namespace {

    // The decoder's bounds all follow from the card's size: 1080 × 1440 gives 1,555,200 pixels,
    // and both the decoded data and any one chunk may take up to 32 MiB.
    constexpr images::DecodeLimits decode_limits {
        .max_width = card_limit::width,
        .max_height = card_limit::height,
        .max_pixels = std::uint64_t { card_limit::width } * card_limit::height,
        .max_decoded_bytes = card_limit::decoder_memory_bytes,
        .max_chunk_bytes = card_limit::decoder_memory_bytes,
    };

    bool is_card_sized(images::PngHeaderInfo const& header)
    {
        return header.width == card_limit::width && header.height == card_limit::height
            && header.stored_pixel_bytes <= card_limit::stored_pixel_bytes;
    }

    Result<std::vector<std::uint8_t>> encoded_card(images::RgbaImage const& picture)
    {
        auto encoded = images::encode_png(picture, { .max_output_bytes = card_limit::max_encoded_bytes });
        switch (encoded.failure) {
        case images::EncodeFailure::None:
            return std::move(encoded.bytes);
        case images::EncodeFailure::OverBudget:
            return Error(card_text::encoded_too_large);
        case images::EncodeFailure::Failed:
            break;
        }
        return Error(card_text::not_encoded);
    }

}

Result<std::vector<std::uint8_t>> equipment_card_decode_payload(std::string_view data_url)
{
    if (data_url.size() > card_limit::data_url_bytes)
        return Error(card_text::data_url_too_long);
    // Both text checks run before the Base64 is decoded, so no decoded bytes exist for a text that
    // is too long or not a PNG data URL.
    if (!data_url.starts_with(png_data_url_prefix))
        return Error(card_text::not_png_data_url);
    auto file = records::decode_base64(data_url.substr(png_data_url_prefix.size()));
    if (!file)
        return Error(card_text::invalid_base64);
    if (file->size() < card_limit::min_file_bytes || file->size() > card_limit::max_file_bytes
        || !images::starts_with_png_signature(*file))
        return Error(card_text::bad_file);

    auto const header = images::read_png_header(*file, decode_limits);
    if (header.failure != images::DecodeFailure::None)
        return Error(card_text::unreadable);
    if (!is_card_sized(header.header))
        return Error(card_text::wrong_size);
    auto const decoded = images::decode_png(*file, decode_limits);
    if (decoded.failure != images::DecodeFailure::None)
        return Error(card_text::incomplete);
    file.reset(); // the file's bytes go before the new ones are made
    return encoded_card(decoded.image);
}

}
