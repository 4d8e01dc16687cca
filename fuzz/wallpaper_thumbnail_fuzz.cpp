// Arbitrary bytes as a wallpaper file, with a preview clock started now: a thumbnail that comes out
// fits the 960 x 540 box, is a PNG data URL of that size, and every refusal is one of the texts.
#include "desktop_preview/wallpaper_thumbnail.h"
#include "images/png_decoder.h"
#include "records/base64_bytes.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    constexpr std::string_view prefix = "data:image/png;base64,";
    auto const preview = desktop_preview::wallpaper_make_thumbnail(
        std::span<std::uint8_t const>(data, size), desktop_preview::started_preview_clock());
    if (!preview) {
        if (preview.error().text().empty())
            fuzz::fault("a refusal without its reason", "");
        return 0;
    }
    if (!preview->width || !preview->height || *preview->width > 960 || *preview->height > 540 || preview->reason
        || !preview->data_url || !preview->data_url->starts_with(prefix))
        fuzz::fault("a ready preview out of shape", preview->data_url.value_or(""));
    auto const png = records::decode_base64(std::string_view(*preview->data_url).substr(prefix.size()));
    if (!png)
        fuzz::fault("a data URL that is no Base64", *preview->data_url);
    auto const image = images::decode_png(*png, { 960, 540, 960 * 540, 960 * 540 * 4, 1 << 20 });
    if (image.failure != images::DecodeFailure::None || image.image.width != *preview->width
        || image.image.height != *preview->height)
        fuzz::fault("a thumbnail that is not what the preview says", "");
    return 0;
}
