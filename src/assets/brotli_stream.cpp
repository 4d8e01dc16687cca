/*
 * Decompresses one whole brotli stream into a string sized up front to the expected length. Each
 * decoder step gets an input block and an output window of at most block_size bytes. The decoder's
 * memory comes from decoder_memory's hooks, and the deleter rewinds that arena when the decoder is
 * destroyed.
 */
#include "assets/brotli_stream.h"

#include "assets/decoder_memory.h"

#include <algorithm>
#include <brotli/decode.h>
#include <memory>

namespace kavrion::assets {

namespace {

    // Bounds both the input block and the output window of each step. If the decoder takes each
    // block whole, a 10,000-byte stream goes in as 4,096, 4,096 and 1,808 bytes.
    constexpr std::size_t block_size = 4096;

    struct DecoderDeleter {
        // The instance is destroyed before the rewind, so the arena is reset only once no decoder
        // state still lives in it.
        void operator()(BrotliDecoderState* state) const
        {
            BrotliDecoderDestroyInstance(state);
            decoder_memory::rewind();
        }
    };
    using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

}

std::optional<std::string> decompress_brotli_stream(std::span<std::uint8_t const> stream, std::size_t decoded_size)
{
    Decoder decoder(BrotliDecoderCreateInstance(&decoder_memory::allocate, &decoder_memory::release, nullptr));
    if (!decoder) {
        decoder_memory::rewind();
        return std::nullopt;
    }
    std::string content(decoded_size, '\0');
    auto* const output = reinterpret_cast<std::uint8_t*>(content.data());
    std::size_t consumed = 0;
    std::size_t produced = 0;
    for (;;) {
        std::size_t const block = std::min(block_size, stream.size() - consumed);
        std::uint8_t const* next_in = stream.data() + consumed;
        std::size_t available_in = block;
        std::size_t const window = std::min(block_size, decoded_size - produced);
        std::uint8_t* next_out = output + produced;
        std::size_t available_out = window;
        auto const result
            = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        consumed += block - available_in;
        produced += window - available_out;
        switch (result) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            // Success with input left over means stray bytes follow the stream; success with
            // produced below decoded_size means the content was shorter than expected.
            if (consumed != stream.size() || produced != decoded_size)
                return std::nullopt;
            return content;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
            // All input has been given, yet the decoder wants more, so the stream is cut short.
            if (consumed == stream.size())
                return std::nullopt;
            break;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
            if (produced == decoded_size)
                return std::nullopt; // more content than the table recorded
            break;
        case BROTLI_DECODER_RESULT_ERROR:
            return std::nullopt;
        }
    }
}

}
