/*
 * Tests the decoding of a card's PNG data URL. Each refused input is expected to fail with the
 * text of the first check it breaks. A good card comes back re-encoded as 8-bit RGBA holding only
 * IHDR, IDAT and IEND chunks. A card drawn by the page itself is accepted. Pictures are built with
 * the helpers in card_pictures.h and read back with the PNG decoder, under limits sized to one
 * card.
 */
#include "equipment_card/card_payload.h"
#include "equipment_card/card_pictures.h"
#include "images/png_decoder.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::equipment_card;
using kavrion::testing::announced_png;
using kavrion::testing::png_data_url;
using kavrion::testing::solid_png;

namespace {

constexpr std::uint32_t width = card_limit::width;
constexpr std::uint32_t height = card_limit::height;
// The pixel limit is the product taken in 64 bits: 1080 × 1440 gives 1,555,200 pixels, so a
// decoded card of exactly this size fits the width, height and pixel limits with nothing to spare.
images::DecodeLimits const limits { width, height, std::uint64_t { width } * height, 1 << 25, 1 << 25 };

// The PNG signature and that many zero bytes.
kavrion::testing::Bytes signature_and(std::size_t zeros)
{
    // Starting from the eight signature bytes, signature_and(2) gives a 10-byte file, whose Base64
    // is 16 characters ending in "==".
    kavrion::testing::Bytes file(images::png_signature.begin(), images::png_signature.end());
    file.resize(file.size() + zeros, 0);
    return file;
}

// Strips every trailing '=', so the Base64 body is no longer a multiple of four characters long:
// the 16 characters of a 10-byte file become 14.
std::string without_padding(std::string url)
{
    while (url.ends_with('='))
        url.pop_back();
    return url;
}

// The cases follow the order in which the decoder checks them, each built to break one check. A
// case caught by an earlier check would show that check's text instead of its own.
TEST(CardPayload, RefusesWhatIsNotACardInTheCheckOrder)
{
    struct Case {
        char const* name;
        std::string data_url;
        std::string_view text;
    };
    // A header announcing the exact card size, with picture data that ends at once. It gets past
    // every check but the last, which reports it incomplete. Its body after the prefix is reused
    // to test the prefix checks.
    auto const card = png_data_url(announced_png(width, height));
    std::string const prefix(png_data_url_prefix);
    // The first case fills the URL to data_url_bytes + 1 characters: the prefix plus
    // data_url_bytes - prefix.size() + 1 letters.
    Case const cases[] = {
        { "one byte over the longest URL", prefix + std::string(card_limit::data_url_bytes - prefix.size() + 1, 'A'),
            card_text::data_url_too_long },
        // 4 194 305 Base64 groups: the URL is already too long, so a file of this size never decodes.
        { "12,582,913 decoded bytes", png_data_url(kavrion::testing::Bytes(card_limit::max_file_bytes + 1, 0)),
            card_text::data_url_too_long },
        { "a JPEG's type", "data:image/jpeg;base64," + card.substr(prefix.size()), card_text::not_png_data_url },
        { "the prefix in capitals", "DATA:IMAGE/PNG;BASE64," + card.substr(prefix.size()),
            card_text::not_png_data_url },
        { "shorter than the prefix", "data:image/png", card_text::not_png_data_url },
        { "without padding", without_padding(png_data_url(signature_and(2))), card_text::invalid_base64 },
        { "with a line break", card.substr(0, 40) + "\n" + card.substr(40), card_text::invalid_base64 },
        { "a tail with bits set", prefix + "iVBORw0KGgp=", card_text::invalid_base64 },
        { "7 decoded bytes",
            png_data_url(kavrion::testing::Bytes(images::png_signature.begin(), images::png_signature.end() - 1)),
            card_text::bad_file },
        { "not a PNG's signature", png_data_url(kavrion::testing::Bytes(64, 0x89)), card_text::bad_file },
        { "2160 × 2880", png_data_url(announced_png(2 * width, 2 * height)), card_text::unreadable },
        { "1079 × 1440", png_data_url(announced_png(width - 1, height)), card_text::wrong_size },
        { "1080 × 1440 without its picture", card, card_text::incomplete },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const decoded = equipment_card_decode_payload(c.data_url);
        // Each input must be refused, and the error's text must be the one given for its case.
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().text(), c.text);
    }
}

TEST(CardPayload, EncodesTheCardAgainAsEightBitRgbaWithNothingButItsPixels)
{
    // A tEXt body laid out as the PNG format has it: keyword, NUL separator, then the text. The
    // saved file must drop this chunk.
    kavrion::testing::Bytes const comment { 'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i' };
    // Both an 8-bit and a 16-bit input must come back at 8 bits per channel.
    for (std::uint8_t const depth : { 8, 16 }) {
        SCOPED_TRACE(int { depth });
        auto const sent = solid_png(width, height, depth, { { "tEXt", comment } });
        auto const saved = equipment_card_decode_payload(png_data_url(sent));
        ASSERT_TRUE(saved) << saved.error().text();
        EXPECT_EQ(kavrion::testing::png_chunk_codes(*saved).front(), "IHDR");
        for (auto const& code : kavrion::testing::png_chunk_codes(*saved))
            EXPECT_TRUE(code == "IHDR" || code == "IDAT" || code == "IEND") << code;
        // IHDR data starts after the 8-byte signature and the chunk's 4-byte length and 4-byte
        // type, and holds 4 bytes each of width and height first. So byte 24 is the bit depth and
        // byte 25 the colour type.
        EXPECT_EQ((*saved)[24], 8) << "bit depth";
        EXPECT_EQ((*saved)[25], 6) << "colour type RGBA";

        auto const picture = images::decode_png(*saved, limits);
        ASSERT_EQ(picture.failure, images::DecodeFailure::None);
        EXPECT_EQ(picture.image.width, width);
        EXPECT_EQ(picture.image.height, height);
        // The re-encoded pixels must equal what the decoder reads from the file that was sent, for
        // the 16-bit input too.
        EXPECT_EQ(picture.image.pixels, images::decode_png(sent, limits).image.pixels);
    }
}

// The page's own drawing of a full-size card (headless chromium, saved as the studio sends it) is a
// card the export accepts.
TEST(CardPayload, AcceptsTheCardTheStudioDraws)
{
    // file_text reads the drawn card's data URL from the file named by KAVRION_DRAWN_CARD, and the
    // URL is passed unchanged to the decoder.
    auto const saved = equipment_card_decode_payload(kavrion::testing::file_text(KAVRION_DRAWN_CARD));
    ASSERT_TRUE(saved) << saved.error().text();
    auto const picture = images::decode_png(*saved, limits);
    ASSERT_EQ(picture.failure, images::DecodeFailure::None);
    EXPECT_EQ(picture.image.width, width);
    EXPECT_EQ(picture.image.height, height);
}

}
