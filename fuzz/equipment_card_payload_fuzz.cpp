// Takes arbitrary text as the equipment card's data URL. A refusal is one of the card's own texts;
// a card that passes comes out as a PNG of exactly 1080 × 1440 in 8-bit RGBA, within its budget.
// Run it with -malloc_limit_mb=40, so that any buffer beyond the decoder's 32 MiB fails, and a
// -max_len that lets the 16-bit seed (about 20 KB) through.
#include "equipment_card/card_payload.h"
#include "equipment_card/card_rules.h"
#include "images/png_decoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kavrion;
using namespace kavrion::equipment_card;

namespace {

constexpr std::array refusals {
    card_text::data_url_too_long,
    card_text::not_png_data_url,
    card_text::invalid_base64,
    card_text::bad_file,
    card_text::unreadable,
    card_text::wrong_size,
    card_text::incomplete,
    card_text::not_encoded,
    card_text::encoded_too_large,
};

constexpr images::DecodeLimits saved_limits { card_limit::width, card_limit::height,
    std::uint64_t { card_limit::width } * card_limit::height, card_limit::decoder_memory_bytes,
    card_limit::decoder_memory_bytes };

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const saved = equipment_card_decode_payload(std::string_view(reinterpret_cast<char const*>(data), size));
    if (!saved) {
        if (std::ranges::find(refusals, saved.error().text()) == refusals.end())
            std::abort();
        return 0;
    }
    if (saved->size() > card_limit::max_encoded_bytes || (*saved)[24] != 8 || (*saved)[25] != 6)
        std::abort();
    auto const again = images::decode_png(*saved, saved_limits);
    if (again.failure != images::DecodeFailure::None || again.image.width != card_limit::width
        || again.image.height != card_limit::height)
        std::abort();
    return 0;
}
