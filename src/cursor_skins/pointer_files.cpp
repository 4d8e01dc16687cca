/*
 * Serialises pointer frames into the two formats by appending little-endian integers byte by byte
 * to a growing vector. The static writer emits the six-byte header, then one sixteen-byte entry
 * per image, then the PNGs in the same order. The animated writer builds the info list, the header
 * and the frame list as separate buffers and then wraps them in the RIFF form. This is needed
 * because each chunk's length must be written before its data.
 */
#include "cursor_skins/pointer_files.h"

#include "cursor_skins/pointer_format.h"

#include <array>

namespace kavrion::cursor_skins {

namespace {

    using namespace pointer_format;

    constexpr std::uint32_t largest_size_in_a_byte = 255; // a side of 256 is written as 0

    // The explicit length 8 keeps the terminating zero, which a string_view built from the literal
    // alone would drop.
    constexpr std::string_view artist = std::string_view("Kavrion\0", 8);
    constexpr std::uint32_t animation_bit_count = 32;
    constexpr std::uint32_t animation_planes = 1;
    constexpr std::uint32_t frames_are_icons = 1;

    void push_u16(Bytes& out, std::uint16_t value)
    {
        out.push_back(static_cast<std::uint8_t>(value));
        out.push_back(static_cast<std::uint8_t>(value >> 8));
    }

    void push_u32(Bytes& out, std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    void push_text(Bytes& out, std::string_view text)
    {
        // Byte by byte: GCC 12 at -O3 mistakes a range insert into a fresh vector for an overflow.
        for (char c : text)
            out.push_back(static_cast<std::uint8_t>(c));
    }

}

Bytes cursor_write_cur(std::span<PointerImage const> frame)
{
    Bytes out;
    push_u16(out, 0);
    push_u16(out, directory_type);
    push_u16(out, static_cast<std::uint16_t>(frame.size()));
    // The first image starts right after the directory. Example: with two images, the first starts
    // at 6 + 16 × 2 = 38, and the second at 38 plus the first PNG's size.
    auto offset = static_cast<std::uint32_t>(directory_header_size + directory_entry_size * frame.size());
    for (PointerImage const& image : frame) {
        // Sides above 255 are written as 0. The one side is stored as both width and height.
        auto const side = static_cast<std::uint8_t>(image.size > largest_size_in_a_byte ? 0 : image.size);
        out.push_back(side);
        out.push_back(side);
        out.push_back(0); // colour count
        out.push_back(0); // reserved
        push_u16(out, image.hotspot_x);
        push_u16(out, image.hotspot_y);
        push_u32(out, static_cast<std::uint32_t>(image.png.size()));
        push_u32(out, offset);
        offset += static_cast<std::uint32_t>(image.png.size());
    }
    for (PointerImage const& image : frame)
        out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

void riff_push_chunk(Bytes& out, std::string_view code, std::span<std::uint8_t const> data)
{
    push_text(out, code);
    push_u32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        out.push_back(0);
}

Bytes cursor_write_ani(std::span<Bytes const> frames, std::uint32_t jiffies, std::string_view title)
{
    Bytes info;
    push_text(info, "INFO");
    // The title is stored with a terminating zero, so riff_push_chunk adds a pad byte when the
    // title's own length is even.
    Bytes name(title.begin(), title.end());
    name.push_back(0);
    riff_push_chunk(info, "INAM", name);
    // IART is written by hand. Its eight bytes are an even count, so no pad byte follows.
    push_text(info, "IART");
    push_u32(info, static_cast<std::uint32_t>(artist.size()));
    push_text(info, artist);

    auto const count = static_cast<std::uint32_t>(frames.size());
    Bytes header;
    // The frame count and the step count are both the number of frames, and width and height are
    // written as zero.
    for (std::uint32_t field : std::array { animation_header_size, count, count, 0u, 0u, animation_bit_count,
             animation_planes, jiffies, frames_are_icons })
        push_u32(header, field);

    Bytes frame_list;
    push_text(frame_list, "fram");
    for (Bytes const& frame : frames)
        riff_push_chunk(frame_list, "icon", frame);

    Bytes body;
    push_text(body, "ACON");
    riff_push_chunk(body, "LIST", info);
    riff_push_chunk(body, "anih", header);
    riff_push_chunk(body, "LIST", frame_list);

    Bytes out;
    push_text(out, "RIFF");
    // The RIFF length counts "ACON" and every chunk after it, but not the eight-byte RIFF header
    // itself.
    push_u32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}
