/*
 * Checks that encoding uses the standard base64 alphabet with = padding, and that decoding accepts
 * only the exact text the encoder would produce.
 */
#include "records/base64_bytes.h"

#include <gtest/gtest.h>

using namespace kavrion::records;

TEST(Base64Bytes, EncodesStandardAlphabetWithPadding)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        char const* text;
    };
    // Four bytes need two groups: three bytes make AAAA, and the last byte makes AA plus two pad
    // characters.
    Case const cases[] = {
        { {}, "" },
        { { 'f' }, "Zg==" },
        { { 'f', 'o' }, "Zm8=" },
        { { 'f', 'o', 'o' }, "Zm9v" },
        { { 0xfb, 0xff, 0xbf }, "+/+/" },
        { { 0, 0, 0, 0 }, "AAAAAA==" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encode_base64(c.bytes), c.text);
        auto decoded = decode_base64(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.bytes);
    }
}

TEST(Base64Bytes, DecodesOnlyCanonicalPaddedText)
{
    // Rejected inputs include missing or extra padding, nonzero unused bits as in Zh==, URL-safe
    // characters, whitespace, and padding that is not at the very end.
    for (char const* text :
        { "Zg", "Zg=", "Zm8", "Zh==", "Zm9=", "-_-_", "Zm9v\n", " Zm9v", "Zm9v====", "Zg==Zg==", "=" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decode_base64(text).has_value());
    }
}
