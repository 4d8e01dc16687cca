/*
 * Walks RLE8 or RLE4 pixel data two bytes at a time, drawing through a Canvas. Canvas tracks the
 * column and the row in file order and maps that row to a picture row. draw_bmp_rle owns the read
 * position and every length check. Canvas clamps columns to the width, and draw_bmp_rle tests
 * is_full before each paint, so no row past the picture is written.
 */
#include "images/bmp_rle.h"

#include <algorithm>
#include <cstring>

namespace kavrion::images {

namespace {

    // After a count byte of 0 the second byte is one of these escapes, or, from 3 up, a literal
    // run's pixel count.
    constexpr std::uint8_t escape = 0;
    constexpr std::uint8_t end_of_row = 0;
    constexpr std::uint8_t end_of_picture = 1;
    constexpr std::uint8_t jump = 2;

    // The i-th index of a run of RLE4 pixels packed two to a byte, the high half first.
    std::uint8_t nibble(std::uint8_t byte, std::uint32_t i)
    {
        return i % 2 == 0 ? static_cast<std::uint8_t>(byte >> 4) : static_cast<std::uint8_t>(byte & 0x0f);
    }

    // Where the next pixel goes: rows are counted in the file's order, x never passes the width.
    class Canvas {
    public:
        Canvas(RgbaImage& picture, BmpPalette const& palette, BmpRowOrder order)
            : m_picture(picture)
            , m_palette(palette)
            , m_order(order)
        {
        }

        bool is_full() const { return m_row >= m_picture.height; }

        template<typename IndexAt>
        void paint(std::uint32_t count, IndexAt index_at)
        {
            // Pixels past the right edge are dropped; m_x never exceeds the width, so the
            // subtraction cannot wrap.
            std::uint32_t const drawn = std::min(count, m_picture.width - m_x);
            std::uint64_t const y = m_order == BmpRowOrder::TopDown ? m_row : m_picture.height - 1 - m_row;
            std::uint8_t* out = m_picture.pixels.data() + (y * m_picture.width + m_x) * rgba_bytes_per_pixel;
            for (std::uint32_t i = 0; i < drawn; ++i, out += rgba_bytes_per_pixel)
                std::memcpy(out, m_palette[index_at(i)].data(), rgba_bytes_per_pixel);
            m_x += drawn;
        }

        void end_row()
        {
            m_x = 0;
            ++m_row;
        }

        void move(std::uint32_t right, std::uint32_t down)
        {
            // Only the column is clamped; a jump down past the last row makes is_full true and
            // ends the loop.
            m_x = std::min(m_picture.width, m_x + right);
            m_row += down;
        }

    private:
        RgbaImage& m_picture;
        BmpPalette const& m_palette;
        BmpRowOrder m_order;
        std::uint32_t m_x = 0;
        std::uint64_t m_row = 0;
    };

}

bool draw_bmp_rle(std::span<std::uint8_t const> data, std::uint32_t bits, BmpPalette const& palette, BmpRowOrder order,
    RgbaImage& picture)
{
    Canvas canvas(picture, palette, order);
    std::size_t at = 0;
    // at never passes data.size(), so this subtraction never wraps.
    auto const has = [&](std::size_t length) { return data.size() - at >= length; };
    while (!canvas.is_full()) {
        if (!has(2))
            return false;
        std::uint8_t const count = data[at];
        std::uint8_t const value = data[at + 1];
        at += 2;
        if (count != escape) {
            // In RLE4 the run alternates the byte's two halves: count 5 with 0x12 gives indices 1,
            // 2, 1, 2, 1.
            canvas.paint(count, [&](std::uint32_t i) { return bits == 8 ? value : nibble(value, i); });
            continue;
        }
        switch (value) {
        case end_of_row:
            canvas.end_row();
            break;
        case end_of_picture:
            return true;
        case jump:
            if (!has(2))
                return false;
            canvas.move(data[at], data[at + 1]);
            at += 2;
            break;
        default: {
            // RLE4 packs two indices a byte, so 5 pixels take 3 bytes, padded to 4 below.
            std::size_t const length = bits == 8 ? value : (value + 1u) / 2;
            if (!has(length))
                return false;
            auto const literal = data.subspan(at, length);
            canvas.paint(value, [&](std::uint32_t i) { return bits == 8 ? literal[i] : nibble(literal[i / 2], i); });
            at = std::min(data.size(), at + length + length % 2); // literals fill whole 16-bit words
            break;
        }
        }
    }
    return true;
}

}
