/*
 * Scales a square RGBA pointer cell to each output size and moves the hotspot with it. The rules
 * are chosen so that thin dark outlines survive downscaling. scale_pointer_cell takes one of four
 * paths: an equal size returns a copy, whole multiples repeat source pixels, exact halving applies
 * block_rule to 2×2 blocks, and any other size applies coverage_vote over area footprints computed
 * once per size. Downscaled pixels are either clear or fully opaque, except a lone dark pixel in a
 * halved block, which gets alpha 160.
 */
#include "cursor_skins/cursor_scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavrion::cursor_skins {

using images::RgbaImage;

namespace {

    constexpr double dark_luma_below = 70.0;
    constexpr std::uint8_t lone_dark_alpha = 160;
    constexpr std::size_t majority_of_block = 3; // of the four pixels of a block
    constexpr double footprint_epsilon = 0.000000001;
    constexpr double opaque_share = 0.5; // of the footprint, to make the pixel opaque
    constexpr double dark_share = 1.0 / 3.0; // of the footprint, to make it opaque and dark

    using Colour = std::array<std::uint8_t, 3>;

    struct Pixel {
        Colour colour {};
        std::uint8_t alpha = 0;
        // Any nonzero alpha counts as opaque, so half-transparent pixels take part in every vote.
        bool opaque() const { return alpha != 0; }
        // Uses the BT.601 luma weights: pure red gives 76.2 and is not dark, while pure blue gives
        // 29.1 and is dark.
        bool dark() const { return 0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2] < dark_luma_below; }
    };

    Pixel pixel_at(RgbaImage const& image, std::uint32_t x, std::uint32_t y)
    {
        // Four bytes per pixel, stored row by row; the size_t widening keeps y * width from
        // wrapping.
        std::uint8_t const* p = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
        return { { p[0], p[1], p[2] }, p[3] };
    }

    void set_pixel(RgbaImage& image, std::uint32_t x, std::uint32_t y, Colour colour, std::uint8_t alpha)
    {
        std::uint8_t* p = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
        p[0] = colour[0];
        p[1] = colour[1];
        p[2] = colour[2];
        p[3] = alpha;
    }

    // The distinct colours met, in order of first appearance, each with the weight of its pixels.
    struct ColourWeight {
        Colour colour;
        double weight = 0;
        bool dark = false;
    };

    void add_weight(std::vector<ColourWeight>& colours, Pixel const& pixel, double weight)
    {
        // Colours are matched by exact RGB, so near-identical shades count separately.
        auto same = std::ranges::find(colours, pixel.colour, &ColourWeight::colour);
        if (same == colours.end())
            colours.push_back({ pixel.colour, weight, pixel.dark() });
        else
            same->weight += weight;
    }

    // The heaviest colour that passes the filter; the first met among equal weights.
    template<typename Filter>
    ColourWeight const* heaviest(std::vector<ColourWeight> const& colours, Filter filter)
    {
        ColourWeight const* best = nullptr;
        for (ColourWeight const& entry : colours) {
            // The strict greater-than keeps the first colour met when weights tie.
            if (filter(entry) && (!best || entry.weight > best->weight))
                best = &entry;
        }
        return best;
    }

    void block_rule(RgbaImage const& cell, RgbaImage& out, std::uint32_t x, std::uint32_t y)
    {
        // Only the opaque pixels are packed at the front of this array, and first_dark points into
        // it.
        std::array<Pixel, 4> opaque;
        std::size_t opaque_count = 0;
        Pixel const* first_dark = nullptr;
        std::size_t dark_count = 0;
        // Visits the pixels top-left, top-right, bottom-left, bottom-right, so first_dark is the
        // first dark pixel in that order.
        for (auto [dx, dy] : { std::pair { 0u, 0u }, { 1u, 0u }, { 0u, 1u }, { 1u, 1u } }) {
            Pixel const pixel = pixel_at(cell, 2 * x + dx, 2 * y + dy);
            if (!pixel.opaque())
                continue;
            opaque[opaque_count] = pixel;
            if (pixel.dark() && dark_count++ == 0)
                first_dark = &opaque[opaque_count];
            ++opaque_count;
        }
        // A lone opaque pixel survives only if it is dark, at alpha 160; a lone light pixel is
        // dropped.
        if (opaque_count == 1) {
            if (first_dark)
                set_pixel(out, x, y, first_dark->colour, lone_dark_alpha);
            return;
        }
        if (opaque_count < 2)
            return;
        // Two or more dark pixels, or one dark pixel among two or three opaque ones, make the
        // output the first dark colour.
        if (dark_count >= 2 || (dark_count == 1 && opaque_count < 4)) {
            set_pixel(out, x, y, first_dark->colour, 255);
            return;
        }
        std::vector<ColourWeight> colours;
        for (std::size_t i = 0; i < opaque_count; ++i)
            add_weight(colours, opaque[i], 1);
        ColourWeight const& most = *heaviest(colours, [](auto const&) { return true; });
        // With four opaque pixels and one dark, the dark colour wins unless some colour fills
        // three of the four: dark plus three identical whites gives white, while dark, white,
        // white, grey gives dark.
        bool const lone_dark_wins = dark_count == 1 && most.weight < majority_of_block;
        set_pixel(out, x, y, lone_dark_wins ? first_dark->colour : most.colour, 255);
    }

    // The source pixels under one output pixel along one axis, each with the length it shares.
    struct Span {
        std::uint32_t index;
        double length;
    };

    using Footprint = std::vector<Span>;

    // The footprints of every output column (and, alike, row) of a size × size image.
    std::vector<Footprint> footprints(std::uint32_t master, std::uint32_t size)
    {
        // For 64 to 24 the ratio is 2.667. Output 1 covers [2.667, 5.333), so it takes source 2
        // (0.333), 3 (1), 4 (1) and 5 (0.333).
        double const ratio = double(master) / size;
        std::vector<Footprint> axis(size);
        for (std::uint32_t at = 0; at < size; ++at) {
            double const start = at * ratio;
            double const end = start + ratio;
            // The epsilon keeps rounding error from adding a zero-length span past the end, and
            // the stop is clamped to master.
            auto const stop = static_cast<std::uint32_t>(std::min<double>(std::ceil(end - footprint_epsilon), master));
            for (auto index = static_cast<std::uint32_t>(std::floor(start)); index < stop; ++index)
                axis[at].push_back({ index, std::min(end, index + 1.0) - std::max(start, double(index)) });
        }
        return axis;
    }

    // At a whole multiple of the master size every output pixel lies inside one source pixel, so the
    // area-weighted average of its footprint is that pixel itself; a fully transparent one is cleared.
    void weighted_average(RgbaImage const& cell, RgbaImage& out)
    {
        // The factor is whole because size % master == 0: 128 from 64 gives factor 2. Clear pixels
        // stay zero from the buffer.
        std::uint32_t const factor = out.width / cell.width;
        for (std::uint32_t y = 0; y < out.height; ++y) {
            for (std::uint32_t x = 0; x < out.width; ++x) {
                Pixel const pixel = pixel_at(cell, x / factor, y / factor);
                if (pixel.opaque())
                    set_pixel(out, x, y, pixel.colour, pixel.alpha);
            }
        }
    }

    // `colours` is scratch space, passed in so that its room is kept from pixel to pixel.
    void coverage_vote(RgbaImage const& cell, RgbaImage& out, std::uint32_t x, std::uint32_t y,
        std::vector<Footprint> const& axis, std::vector<ColourWeight>& colours)
    {
        double total = 0;
        double opaque = 0;
        double dark = 0;
        colours.clear();
        for (Span const& row : axis[y]) {
            for (Span const& column : axis[x]) {
                Pixel const pixel = pixel_at(cell, column.index, row.index);
                double const weight = row.length * column.length;
                total += weight;
                if (!pixel.opaque())
                    continue;
                opaque += weight;
                if (pixel.dark())
                    dark += weight;
                add_weight(colours, pixel, weight);
            }
        }
        // Dark wins once it covers a third of the footprint, even where most of the footprint is
        // clear.
        bool const dark_wins = dark >= total * dark_share;
        // Otherwise at least half of the footprint must be opaque, or the pixel stays clear.
        if (!dark_wins && opaque < total * opaque_share)
            return;
        // When dark wins, only dark colours compete; otherwise the heaviest opaque colour is used.
        auto const chosen = dark_wins ? heaviest(colours, [](ColourWeight const& entry) { return entry.dark; })
                                      : heaviest(colours, [](auto const&) { return true; });
        set_pixel(out, x, y, chosen->colour, 255);
    }

}

RgbaImage copy_pointer_cell(RgbaImage const& atlas, std::uint64_t x0, std::uint64_t y0, std::uint32_t master)
{
    // The new cell is zero-filled, holding master² × 4 bytes.
    RgbaImage cell { master, master, std::vector<std::uint8_t>(std::size_t { master } * master * 4) };
    std::size_t const row_bytes = std::size_t { master } * 4;
    for (std::uint32_t y = 0; y < master; ++y) {
        // Offsets are computed in 64 bits; the caller guarantees the cell lies inside the atlas.
        auto const from = atlas.pixels.begin() + static_cast<std::ptrdiff_t>(((y0 + y) * atlas.width + x0) * 4);
        std::copy_n(from, row_bytes, cell.pixels.begin() + static_cast<std::ptrdiff_t>(y * row_bytes));
    }
    return cell;
}

RgbaImage scale_pointer_cell(RgbaImage const& cell, std::uint32_t size)
{
    std::uint32_t const master = cell.width;
    if (size == master)
        return cell;
    RgbaImage out { size, size, std::vector<std::uint8_t>(std::size_t { size } * size * 4) };
    if (size % master == 0) {
        weighted_average(cell, out);
        return out;
    }
    // Halving applies only to exactly half the size, such as 64 to 32. Any other downscale, or an
    // upscale that is not a whole multiple such as 64 to 96, uses coverage_vote.
    bool const halving = 2 * size == master;
    // Footprints are built only when coverage_vote will use them.
    std::vector<Footprint> const axis = halving ? std::vector<Footprint> {} : footprints(master, size);
    std::vector<ColourWeight> colours;
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            if (halving)
                block_rule(cell, out, x, y);
            else
                coverage_vote(cell, out, x, y, axis, colours);
        }
    }
    return out;
}

PointerHotspot scale_pointer_hotspot(
    RgbaImage const& cell, RgbaImage const& scaled, std::array<std::uint32_t, 2> hotspot)
{
    std::uint32_t const master = cell.width;
    std::uint32_t const size = scaled.width;
    auto const scale = [&](std::uint32_t at) {
        // The hotspot maps to floor(size × at / master), clamped to size − 1: at 24 px, hotspot 10
        // gives 240 / 64 = 3.
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t { size } * at / master, size - 1));
    };
    std::uint32_t x = scale(hotspot[0]);
    std::uint32_t y = scale(hotspot[1]);
    // The tip is lost when the source hotspot pixel is opaque but its scaled position is clear.
    bool const tip_lost = hotspot[0] < master && hotspot[1] < master && pixel_at(cell, hotspot[0], hotspot[1]).opaque()
        && !pixel_at(scaled, x, y).opaque();
    if (tip_lost) {
        // Tries the right, lower and diagonal neighbours in that order and moves to the first
        // opaque one; if none is opaque, the position stays.
        for (auto [dx, dy] : { std::pair { 1u, 0u }, { 0u, 1u }, { 1u, 1u } }) {
            if (x + dx < size && y + dy < size && pixel_at(scaled, x + dx, y + dy).opaque()) {
                x += dx;
                y += dy;
                break;
            }
        }
    }
    // Sizes are at most 256, so both coordinates fit in 16 bits.
    return { static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y) };
}

}
