/*
 * Round-trips text through the Brotli encoder and decompress_brotli_stream, checking that decoding
 * succeeds only when the expected size given matches exactly, both for a stream spanning many
 * blocks and for an empty one.
 */
#include "assets/brotli_stream.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace kavrion::assets {
namespace {

    std::vector<std::uint8_t> compress(std::string const& text)
    {
        // BrotliEncoderMaxCompressedSize is only an upper bound, so the buffer is shrunk to the
        // size the encoder writes back through size.
        std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(text.size()));
        std::size_t size = stream.size();
        EXPECT_TRUE(BrotliEncoderCompress(5, 22, BROTLI_MODE_TEXT, text.size(),
            reinterpret_cast<std::uint8_t const*>(text.data()), &size, stream.data()));
        stream.resize(size);
        return stream;
    }

    TEST(BrotliStream, DecodesAcrossManyBlocksIntoTheRecordedSizeOnly)
    {
        std::string text;
        // Scrambling the numbers with 7919 modulo 10007 keeps the text from compressing too well,
        // so the stream passes 4096 bytes.
        for (int line = 0; text.size() < 100'000; ++line)
            text += "line " + std::to_string(line * 7919 % 10007) + " 点位 lineup\n";
        auto const stream = compress(text);
        ASSERT_GT(stream.size(), 4096u) << "the stream must span several input blocks";

        EXPECT_EQ(decompress_brotli_stream(stream, text.size()), text);
        EXPECT_EQ(decompress_brotli_stream(stream, text.size() - 1), std::nullopt);
        EXPECT_EQ(decompress_brotli_stream(stream, text.size() + 1), std::nullopt);
        EXPECT_EQ(decompress_brotli_stream(compress(""), 0), "");
    }

}
}
