/*
 * Writes PNG files from parts. png_file puts the signature before the chunks, each written as
 * length, code, data and a CRC-32. ihdr_data and idat make the header and the compressed data, and
 * simple_png joins them with IEND. png_chunk_codes walks a finished file back into its codes so
 * tests can check chunk order.
 */
#include "images/png_builder.h"

#include <string>
#include <zlib.h>

namespace kavrion::testing {

namespace {

    void push_u32_big_endian(Bytes& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    std::uint32_t u32_big_endian_at(Bytes const& bytes, std::size_t at)
    {
        return std::uint32_t { bytes[at] } << 24 | std::uint32_t { bytes[at + 1] } << 16
            | std::uint32_t { bytes[at + 2] } << 8 | bytes[at + 3];
    }

}

Bytes png_file(std::vector<PngChunk> const& chunks)
{
    Bytes out { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    for (PngChunk const& chunk : chunks) {
        push_u32_big_endian(out, static_cast<std::uint32_t>(chunk.data.size()));
        std::size_t const typed = out.size();
        out.insert(out.end(), chunk.code.begin(), chunk.code.end());
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        // The CRC covers code and data but not the length, so it starts at typed, where the code
        // begins.
        auto const crc = crc32(0, out.data() + typed, static_cast<uInt>(out.size() - typed));
        push_u32_big_endian(out, static_cast<std::uint32_t>(crc));
    }
    return out;
}

Bytes ihdr_data(PngHeader const& header)
{
    Bytes data;
    push_u32_big_endian(data, header.width);
    push_u32_big_endian(data, header.height);
    data.insert(data.end(), { header.bit_depth, header.colour_type, 0, 0, header.interlace });
    return data;
}

PngChunk idat(Bytes const& scanlines)
{
    // compressBound gives the worst case, so the buffer is sized to that and then cut to the
    // length compress reports.
    uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
    Bytes compressed(size);
    compress(compressed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()));
    compressed.resize(size);
    return { "IDAT", compressed };
}

Bytes simple_png(PngHeader const& header, Bytes const& scanlines, std::vector<PngChunk> const& before_data)
{
    std::vector<PngChunk> chunks { { "IHDR", ihdr_data(header) } };
    chunks.insert(chunks.end(), before_data.begin(), before_data.end());
    chunks.push_back(idat(scanlines));
    chunks.push_back({ "IEND", {} });
    return png_file(chunks);
}

std::vector<std::string> png_chunk_codes(Bytes const& file)
{
    std::vector<std::string> codes;
    // Starts after the 8-byte signature. Each chunk takes 12 bytes plus its data, and the walk
    // stops once fewer than 8 bytes remain for a length and a code.
    for (std::size_t at = 8; at + 8 <= file.size();) {
        std::uint32_t const length = u32_big_endian_at(file, at);
        codes.emplace_back(
            file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        at += 12 + std::size_t { length };
    }
    return codes;
}

}
