/*
 * Shrinks RGBA pictures by area averaging in two separable passes. For each output column or row,
 * box_spans lists the source pixels it overlaps and their weights. scale_to_fit applies the column
 * spans to every source row into a float buffer, then the row spans down that buffer. Each
 * channel, alpha included, is averaged on its own.
 */
#include "images/box_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavrion::images {

namespace {

    // The source pixels one output pixel covers along one axis, with the part of each it covers.
    struct Span {
        std::uint32_t first = 0;
        std::vector<double> weights; // sum to 1
    };

    // With source 5 and target 2 the step is 2.5. Output 0 takes pixels 0, 1, 2 at 0.4, 0.4, 0.2,
    // and output 1 takes 2, 3, 4 at 0.2, 0.4, 0.4. scale_to_fit gets target from size_to_fit,
    // which keeps it at least 1.
    std::vector<Span> box_spans(std::uint32_t source, std::uint32_t target)
    {
        double const step = static_cast<double>(source) / target;
        std::vector<Span> spans(target);
        for (std::uint32_t i = 0; i < target; ++i) {
            double const start = i * step;
            double const end = std::min<double>(source, (i + 1) * step);
            auto const first = static_cast<std::uint32_t>(std::floor(start));
            // The clamp keeps rounding in the product from reaching past the last source pixel.
            auto const last = std::min(source, static_cast<std::uint32_t>(std::ceil(end)));
            spans[i].first = first;
            for (std::uint32_t s = first; s < last; ++s) {
                double const covered = std::min<double>(end, s + 1) - std::max<double>(start, s);
                spans[i].weights.push_back(std::max(0.0, covered) / (end - start));
            }
        }
        return spans;
    }

    // lround rounds half away from zero before the clamp into 0..255.
    std::uint8_t to_byte(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}

BoxSize size_to_fit(BoxSize picture, BoxSize box)
{
    // E.g. 400×300 in a 200×200 box: ratio min(0.5, 0.667) = 0.5, giving 200×150.
    if (picture.width <= box.width && picture.height <= box.height)
        return picture;
    double const ratio
        = std::min(static_cast<double>(box.width) / picture.width, static_cast<double>(box.height) / picture.height);
    auto const side = [ratio](std::uint32_t length) {
        return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::round(length * ratio)));
    };
    return { side(picture.width), side(picture.height) };
}

RgbaImage scale_to_fit(RgbaImage const& picture, BoxSize box)
{
    BoxSize const size = size_to_fit({ picture.width, picture.height }, box);
    // Returns a copy when no shrink is needed.
    if (size == BoxSize { picture.width, picture.height })
        return picture;
    auto const columns = box_spans(picture.width, size.width);
    auto const rows = box_spans(picture.height, size.height);

    // Across first, into one row of sums per source row; then down.
    std::vector<float> across(std::size_t { size.width } * picture.height * rgba_bytes_per_pixel);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        std::uint8_t const* source = picture.pixels.data() + std::size_t { y } * picture.width * rgba_bytes_per_pixel;
        float* out = across.data() + std::size_t { y } * size.width * rgba_bytes_per_pixel;
        for (auto const& column : columns) {
            for (std::size_t c = 0; c < rgba_bytes_per_pixel; ++c) {
                double sum = 0;
                for (std::size_t k = 0; k < column.weights.size(); ++k)
                    sum += column.weights[k] * source[(column.first + k) * rgba_bytes_per_pixel + c];
                out[c] = static_cast<float>(sum);
            }
            out += rgba_bytes_per_pixel;
        }
    }
    RgbaImage scaled { size.width, size.height,
        std::vector<std::uint8_t>(std::size_t { size.width } * size.height * rgba_bytes_per_pixel) };
    std::size_t const row_length = std::size_t { size.width } * rgba_bytes_per_pixel;
    for (std::uint32_t y = 0; y < size.height; ++y) {
        auto const& row = rows[y];
        std::uint8_t* out = scaled.pixels.data() + y * row_length;
        for (std::size_t i = 0; i < row_length; ++i) {
            double sum = 0;
            for (std::size_t k = 0; k < row.weights.size(); ++k)
                sum += row.weights[k] * across[(row.first + k) * row_length + i];
            out[i] = to_byte(sum);
        }
    }
    return scaled;
}

}
