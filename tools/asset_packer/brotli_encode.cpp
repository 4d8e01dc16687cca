/*
 * Compresses one packed asset into a single brotli stream, choosing quality and mode from the
 * path's extension.
 */
#include "brotli_encode.h"

#include <array>
#include <brotli/encode.h>
#include <stdexcept>

namespace kavrion::packer {

namespace {

    // Passed as lgwin, so the sliding window spans just under 2^22 bytes.
    constexpr int window_bits = 22;
    constexpr int text_quality = 11;
    constexpr int media_quality = 5;

    constexpr std::array<std::string_view, 6> text_extensions { ".html", ".js", ".css", ".json", ".svg", ".txt" };

    // The match is case-sensitive, so app.JS is compressed as media.
    bool is_text(std::string_view path)
    {
        for (auto const extension : text_extensions) {
            if (path.ends_with(extension))
                return true;
        }
        return false;
    }

}

std::string brotli_stream(std::string_view path, std::string_view bytes)
{
    bool const text = is_text(path);
    // The buffer is sized with the encoder's worst-case bound so one call always fits. size goes
    // in as the buffer's capacity and comes back as the bytes written, which the resize keeps.
    std::string stream(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    std::size_t size = stream.size();
    if (!BrotliEncoderCompress(text ? text_quality : media_quality, window_bits,
            text ? BROTLI_MODE_TEXT : BROTLI_MODE_GENERIC, bytes.size(),
            reinterpret_cast<std::uint8_t const*>(bytes.data()), &size, reinterpret_cast<std::uint8_t*>(stream.data())))
        throw std::runtime_error("brotli could not compress " + std::string(path));
    stream.resize(size);
    return stream;
}

}
