#include "assets/brotli_stream.h"

#include <algorithm>
#include <array>
#include <brotli/decode.h>
#include <memory>

namespace kavrion::assets {

namespace {

    constexpr std::size_t block_size = 4096;

    struct DecoderDeleter {
        void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
    };
    using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

}

std::optional<std::string> decompress_brotli_stream(std::span<std::uint8_t const> stream)
{
    Decoder decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder)
        return std::nullopt;
    std::string content;
    std::array<std::uint8_t, block_size> output {};
    std::size_t consumed = 0;
    for (;;) {
        std::size_t block = std::min(block_size, stream.size() - consumed);
        std::uint8_t const* next_in = stream.data() + consumed;
        std::size_t available_in = block;
        std::size_t available_out = output.size();
        std::uint8_t* next_out = output.data();
        auto const result
            = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        consumed += block - available_in;
        content.append(reinterpret_cast<char const*>(output.data()), output.size() - available_out);
        if (result == BROTLI_DECODER_RESULT_SUCCESS)
            return consumed == stream.size() ? std::optional(std::move(content)) : std::nullopt;
        if (result == BROTLI_DECODER_RESULT_ERROR)
            return std::nullopt;
        if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT && consumed == stream.size())
            return std::nullopt;
    }
}

}
