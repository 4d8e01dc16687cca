#include "images/png_decoder.h"

#include "images/png_structs.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>

namespace kavrion::images {

namespace {

    // Everything the read touches lives here, in the caller's frame: a jump out of libpng then
    // skips no C++ object that would need its destructor.
    struct ReadJob {
        std::span<std::uint8_t const> bytes;
        std::size_t offset = 0;
        DecodeLimits limits;
        ProceedCheck const* proceed = nullptr;
        bool header_read = false;
        DecodedImage result;
        std::vector<png_bytep> rows;
    };

    void read_from_job(png_structp png, png_bytep out, png_size_t length)
    {
        auto* job = static_cast<ReadJob*>(png_get_io_ptr(png));
        if (length > job->bytes.size() - job->offset)
            png_error(png, "truncated");
        std::memcpy(out, job->bytes.data() + job->offset, length);
        job->offset += length;
    }

    void read_header(png_structp png, png_infop info, ReadJob* job)
    {
        png_set_user_limits(png, job->limits.max_width, job->limits.max_height);
        png_set_chunk_malloc_max(png, job->limits.max_chunk_bytes);
        // Every ancillary chunk but transparency is skipped, so none can cost memory or time.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_read_fn(png, job, read_from_job);
        png_read_info(png, info);
        job->header_read = true;
    }

    // The bytes a pixel takes at the picture's own depth, as a decoder that keeps it reads it: its
    // channels (a palette expanded to colour, transparency chunks as alpha), 2 bytes each at 16 bits.
    std::uint64_t own_bytes_per_pixel(png_structp png, png_infop info)
    {
        png_byte const colour_type = png_get_color_type(png, info);
        bool const alpha = (colour_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        std::uint64_t const channels = ((colour_type & PNG_COLOR_MASK_COLOR) ? 3 : 1) + (alpha ? 1 : 0);
        return channels * (png_get_bit_depth(png, info) == 16 ? 2 : 1);
    }

    // Returns normally with the job's result filled in, or through the jump with the failure left
    // to the caller. Only the job pointer lives in this frame.
    void read_picture(png_structp png, png_infop info, ReadJob* job)
    {
        read_header(png, info, job);

        png_uint_32 const width = png_get_image_width(png, info);
        png_uint_32 const height = png_get_image_height(png, info);
        if (!within_size_limits(width, height, job->limits, own_bytes_per_pixel(png, info))) {
            job->result.failure = DecodeFailure::TooLarge;
            return;
        }
        if (job->proceed && !may_proceed(*job->proceed)) {
            job->result.failure = DecodeFailure::Stopped;
            return;
        }
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != std::size_t { width } * rgba_bytes_per_pixel)
            png_error(png, "unexpected row layout");

        RgbaImage& image = job->result.image;
        image.width = width;
        image.height = height;
        image.pixels.resize(std::size_t { width } * height * rgba_bytes_per_pixel);
        job->rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            job->rows[y] = image.pixels.data() + std::size_t { y } * width * rgba_bytes_per_pixel;
        png_read_image(png, job->rows.data());
    }

    using ReadStep = void (*)(png_structp, png_infop, ReadJob*);

    void read_or_fail(png_structp png, png_infop info, ReadJob* job, ReadStep step)
    {
        if (setjmp(png_jmpbuf(png))) {
            job->result.failure = job->header_read ? DecodeFailure::Corrupt : DecodeFailure::Refused;
            return;
        }
        step(png, info, job);
    }

    // Runs the step on fresh libpng structures; a picture is kept only when nothing failed.
    template<typename Finish>
    auto run_read(std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const* proceed,
        ReadStep step, Finish finish)
    {
        PngStructs structs(PngDirection::Read);
        if (!structs.png || !structs.info)
            throw std::bad_alloc();
        ReadJob job { bytes, 0, limits, proceed };
        read_or_fail(structs.png, structs.info, &job, step);
        if (job.result.failure != DecodeFailure::None)
            job.result.image = {};
        return finish(structs.png, structs.info, job);
    }

}

bool starts_with_png_signature(std::span<std::uint8_t const> bytes)
{
    return bytes.size() >= png_signature.size()
        && std::equal(png_signature.begin(), png_signature.end(), bytes.begin());
}

HeaderRead read_png_header(std::span<std::uint8_t const> bytes, DecodeLimits const& limits)
{
    if (!starts_with_png_signature(bytes))
        return { DecodeFailure::Refused, {} };
    return run_read(bytes, limits, nullptr, read_header, [](png_structp png, png_infop info, ReadJob const& job) {
        if (!job.header_read)
            return HeaderRead { DecodeFailure::Refused, {} };
        png_uint_32 const height = png_get_image_height(png, info);
        return HeaderRead { DecodeFailure::None,
            { png_get_image_width(png, info), height, std::uint64_t { png_get_rowbytes(png, info) } * height } };
    });
}

DecodedImage decode_png(std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed)
{
    if (!starts_with_png_signature(bytes))
        return { DecodeFailure::Refused, {} };
    return run_read(bytes, limits, &proceed, read_picture,
        [](png_structp, png_infop, ReadJob& job) { return std::move(job.result); });
}

}
