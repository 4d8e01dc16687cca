/*
 * Decodes a BMP held in memory into 8-bit RGBA. read_header folds the core and info header
 * families into one Header and checks sizes, compression, depth and masks. decode_bmp then tests
 * the caller's limits and the data length, allocates the picture and builds the palette. It hands
 * uncompressed rows to RowDecoder and RLE data to draw_bmp_rle. Reader reads little-endian values
 * without bounds checks, so each read is preceded by a has() test over the same bytes.
 */
#include "images/bmp_decoder.h"

#include "images/bmp_rle.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace kavrion::images {

namespace {

    // Any header size of 12, or from 40 to 124, is accepted, not only the listed lengths.
    constexpr std::size_t file_header_size = 14;
    constexpr std::uint32_t core_header_size = 12;
    constexpr std::uint32_t info_header_size = 40;
    constexpr std::uint32_t largest_header_size = 124;
    constexpr std::uint32_t header_with_alpha_mask = 56;
    // The compression values read_header accepts; 1 and 2 only at 8 and 4 bits a pixel.
    constexpr std::uint32_t compression_none = 0;
    constexpr std::uint32_t compression_rle8 = 1;
    constexpr std::uint32_t compression_rle4 = 2;
    constexpr std::uint32_t compression_bit_fields = 3;
    constexpr std::uint32_t compression_alpha_bit_fields = 6;

    struct Masks {
        std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    };

    // Everything a header says, in one shape for both header families.
    struct Header {
        std::int64_t width = 0;
        std::int64_t height = 0; // negative: rows top-down
        std::uint32_t bits = 0;
        std::uint32_t compression = compression_none;
        // 3 bytes (blue, green, red) for the 12-byte core header, else 4 with one unused byte.
        std::uint32_t palette_entry_size = 4;
        std::uint32_t palette_count = 0;
        // Offsets from the start of the file: palette_offset is just past the header and any masks
        // that trail it.
        std::size_t palette_offset = 0;
        std::size_t pixel_offset = 0;
        std::optional<Masks> masks;
    };

    class Reader {
    public:
        explicit Reader(std::span<std::uint8_t const> bytes)
            : m_bytes(bytes)
        {
        }
        // Written as a subtraction so offset + length cannot overflow.
        bool has(std::size_t offset, std::size_t length) const
        {
            return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
        }
        std::uint32_t u16(std::size_t offset) const { return m_bytes[offset] | (m_bytes[offset + 1] << 8); }
        std::uint32_t u32(std::size_t offset) const
        {
            return u16(offset) | (static_cast<std::uint32_t>(u16(offset + 2)) << 16);
        }
        std::uint8_t byte(std::size_t offset) const { return m_bytes[offset]; }

    private:
        std::span<std::uint8_t const> m_bytes;
    };

    bool is_supported_depth(std::uint32_t bits)
    {
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    }

    // With no masks, 16 bits reads as 5-5-5 and 32 as 8-8-8; the alpha mask is 0, so both come out
    // opaque.
    Masks default_masks(std::uint32_t bits)
    {
        if (bits == 16)
            return { 0x7c00, 0x03e0, 0x001f, 0 };
        return { 0x00ff0000, 0x0000ff00, 0x000000ff, 0 };
    }

    bool is_run_length_encoded(Header const& header)
    {
        return (header.compression == compression_rle8 && header.bits == 8)
            || (header.compression == compression_rle4 && header.bits == 4);
    }

    std::optional<Header> read_header(Reader const& reader)
    {
        if (!reader.has(0, file_header_size + 4))
            return std::nullopt;
        Header header;
        // decode_bmp checks the pixel data's offset against the file length later.
        header.pixel_offset = reader.u32(10);
        std::uint32_t const size = reader.u32(file_header_size);
        if (!reader.has(file_header_size, size)
            || (size != core_header_size && (size < info_header_size || size > largest_header_size)))
            return std::nullopt;
        std::size_t const at = file_header_size;
        // The core header has unsigned 16-bit sides and no compression or palette count, so those
        // keep their defaults.
        if (size == core_header_size) {
            header.width = reader.u16(at + 4);
            header.height = reader.u16(at + 6);
            header.bits = reader.u16(at + 10);
            header.palette_entry_size = 3;
        } else {
            // The cast through int32 keeps a negative (top-down) height negative.
            header.width = static_cast<std::int32_t>(reader.u32(at + 4));
            header.height = static_cast<std::int32_t>(reader.u32(at + 8));
            header.bits = reader.u16(at + 14);
            header.compression = reader.u32(at + 16);
            header.palette_count = reader.u32(at + 32);
        }
        header.palette_offset = at + size;
        if (header.compression == compression_bit_fields || header.compression == compression_alpha_bit_fields) {
            // The masks follow a 40-byte header, or are part of a longer one.
            bool const alpha = header.compression == compression_alpha_bit_fields || size >= header_with_alpha_mask;
            // The masks start right after the first 40 header bytes, whatever the header size.
            std::size_t const masks_at = at + info_header_size;
            if (!reader.has(masks_at, alpha ? 16 : 12))
                return std::nullopt;
            header.masks = Masks { reader.u32(masks_at), reader.u32(masks_at + 4), reader.u32(masks_at + 8),
                alpha ? reader.u32(masks_at + 12) : 0 };
            if (size == info_header_size)
                header.palette_offset += alpha ? 16 : 12;
        } else if (header.compression != compression_none && !is_run_length_encoded(header)) {
            return std::nullopt;
        }
        // A height of 0 passes here and becomes TooLarge in decode_bmp's size check.
        bool const masked = header.bits == 16 || header.bits == 32;
        if (!is_supported_depth(header.bits) || (header.masks && !masked) || header.width <= 0
            || header.height == INT32_MIN)
            return std::nullopt;
        // E.g. 4 bits with a count of 0 or 20 gives 16 entries; above 8 bits the count stays as
        // read.
        if (header.bits <= 8 && (header.palette_count == 0 || header.palette_count > (1u << header.bits)))
            header.palette_count = 1u << header.bits;
        return header;
    }

    // One channel under its mask, scaled to 8 bits.
    std::uint8_t channel(std::uint32_t value, std::uint32_t mask)
    {
        if (mask == 0)
            return 0;
        // For mask 0x7c00 the shift is 10 and the width 5, so a field of 16 becomes (16*255+15)/31
        // = 132, rounded to nearest.
        int const shift = std::countr_zero(mask);
        int const width = std::popcount(mask >> shift);
        std::uint32_t const field = (value & mask) >> shift;
        // A 32-bit-wide mask would overflow 1u << 32, hence the special case; the 64-bit product
        // keeps field*255 from overflowing.
        std::uint32_t const top = (width >= 32) ? 0xffffffffu : ((1u << width) - 1);
        return static_cast<std::uint8_t>((static_cast<std::uint64_t>(field) * 255 + top / 2) / top);
    }

    // Every index starts opaque black; reading stops at the first entry that runs past the file.
    BmpPalette palette_of(Reader const& reader, Header const& header)
    {
        BmpPalette palette;
        palette.fill({ 0, 0, 0, 255 });
        for (std::uint32_t index = 0; index < header.palette_count && index < palette.size(); ++index) {
            std::size_t const entry = header.palette_offset + std::size_t { index } * header.palette_entry_size;
            if (!reader.has(entry, 3))
                break;
            palette[index] = { reader.byte(entry + 2), reader.byte(entry + 1), reader.byte(entry), 255 };
        }
        return palette;
    }

    // The rows of an uncompressed file, each padded to whole 32-bit words.
    struct RowDecoder {
        Reader const& reader;
        Header const& header;
        BmpPalette const& palette;
        Masks masks;
        std::uint32_t width;

        // E.g. 3 pixels at 24 bits are 72 bits, so (72+31)/32*4 = 12 bytes; 5 pixels at 1 bit take
        // 4.
        static std::size_t stride(Header const& header, std::uint32_t width)
        {
            return (std::size_t { width } * header.bits + 31) / 32 * 4;
        }

        void masked_pixel(std::uint32_t value, std::uint8_t* out) const
        {
            out[0] = channel(value, masks.red);
            out[1] = channel(value, masks.green);
            out[2] = channel(value, masks.blue);
            out[3] = masks.alpha ? channel(value, masks.alpha) : 255;
        }

        void row(std::size_t at, std::uint8_t* out) const
        {
            for (std::uint32_t x = 0; x < width; ++x, out += rgba_bytes_per_pixel) {
                switch (header.bits) {
                case 1:
                case 4:
                case 8: {
                    // Sub-byte pixels are packed from the top bit: at 4 bits, x = 0 shifts by 4
                    // and x = 1 by 0, within the same byte.
                    std::size_t const bit = std::size_t { x } * header.bits;
                    std::uint32_t const shift = 8 - header.bits - bit % 8;
                    auto const index = (reader.byte(at + bit / 8) >> shift) & ((1u << header.bits) - 1);
                    std::memcpy(out, palette[index].data(), rgba_bytes_per_pixel);
                    break;
                }
                case 16:
                    masked_pixel(reader.u16(at + std::size_t { x } * 2), out);
                    break;
                case 24:
                    out[0] = reader.byte(at + std::size_t { x } * 3 + 2);
                    out[1] = reader.byte(at + std::size_t { x } * 3 + 1);
                    out[2] = reader.byte(at + std::size_t { x } * 3);
                    out[3] = 255;
                    break;
                default:
                    masked_pixel(reader.u32(at + std::size_t { x } * 4), out);
                    break;
                }
            }
        }

        void draw(RgbaImage& picture) const
        {
            std::size_t const bytes_per_row = stride(header, width);
            bool const top_down = header.height < 0;
            for (std::uint64_t y = 0; y < picture.height; ++y) {
                // Bottom-up files store the last row first; with height 3, picture row 0 comes
                // from stored row 2.
                std::uint64_t const stored = top_down ? y : picture.height - 1 - y;
                row(header.pixel_offset + stored * bytes_per_row,
                    picture.pixels.data() + y * width * rgba_bytes_per_pixel);
            }
        }
    };

}

bool starts_with_bmp_signature(std::span<std::uint8_t const> bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// The check order fixes the failure kind. A bad signature, a bad header or an over-limit side is
// Refused, and a zero side or too many pixels or bytes is TooLarge. Only then come the caller's
// check, the data length test and the allocation.
DecodedImage decode_bmp(std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed)
{
    if (!starts_with_bmp_signature(bytes))
        return { DecodeFailure::Refused, {} };
    Reader const reader(bytes);
    auto const header = read_header(reader);
    std::uint64_t const height
        = header ? static_cast<std::uint64_t>(header->height < 0 ? -header->height : header->height) : 0;
    if (!header || !within_side_limits(static_cast<std::uint64_t>(header->width), height, limits))
        return { DecodeFailure::Refused, {} };
    auto const width = static_cast<std::uint32_t>(header->width);
    if (!within_size_limits(width, height, limits))
        return { DecodeFailure::TooLarge, {} };
    if (!may_proceed(proceed))
        return { DecodeFailure::Stopped, {} };
    bool const encoded = is_run_length_encoded(*header);
    // An uncompressed file must hold all its rows before the picture is allocated.
    if (!reader.has(header->pixel_offset, encoded ? 0 : RowDecoder::stride(*header, width) * height))
        return { DecodeFailure::Corrupt, {} };
    DecodedImage result;
    result.image.width = width;
    result.image.height = static_cast<std::uint32_t>(height);
    // Zero-filled, so any pixel the RLE data skips stays transparent black.
    result.image.pixels.resize(std::size_t { width } * height * rgba_bytes_per_pixel);
    BmpPalette const palette = palette_of(reader, *header);
    if (!encoded) {
        RowDecoder { reader, *header, palette, header->masks.value_or(default_masks(header->bits)), width }.draw(
            result.image);
        return result;
    }
    auto const order = header->height < 0 ? BmpRowOrder::TopDown : BmpRowOrder::BottomUp;
    if (!draw_bmp_rle(bytes.subspan(header->pixel_offset), header->bits, palette, order, result.image))
        return { DecodeFailure::Corrupt, {} };
    return result;
}

}
