/*
 * Encodes an RGBA image to PNG bytes in memory through libpng. encode_png checks that the buffer
 * holds width × height × 4 bytes, points one row pointer at each image row, and calls
 * write_or_fail. write_or_fail sets the jump target before write_picture drives libpng, which
 * hands each output chunk to append_to_job, where the optional byte budget is enforced. Any libpng
 * error jumps back with a failure recorded, and encode_png then empties the bytes.
 */
#include "images/png_encoder.h"

#include "images/png_structs.h"

#include <csetjmp>
#include <new>
#include <png.h>
#include <zlib.h>

namespace kavrion::images {

namespace {

    // Keeps the header's default level tied to zlib's fastest-level constant, so the build fails
    // if the two ever differ.
    static_assert(EncodeOptions {}.compression_level == Z_BEST_SPEED);

    // Everything the write touches lives in the caller's frame (see the decoder).
    struct WriteJob {
        RgbaImage const& image;
        EncodeOptions const& options;
        EncodedPng result;
        std::vector<png_bytep> rows;
    };

    void append_to_job(png_structp png, png_bytep data, png_size_t length)
    {
        auto* job = static_cast<WriteJob*>(png_get_io_ptr(png));
        std::vector<std::uint8_t>& out = job->result.bytes;
        // The check subtracts from the budget instead of adding to out.size(), and out never grows
        // past the budget, so it cannot overflow. For example, with a budget of 100 and 90 bytes
        // written, a 20-byte chunk gives 20 > 10 and stops.
        if (job->options.max_output_bytes && length > *job->options.max_output_bytes - out.size()) {
            job->result.failure = EncodeFailure::OverBudget;
            png_error(png, "over budget");
        }
        // The flag moves png_error out of the catch block, so its longjmp does not leave an active
        // exception handler.
        bool appended = true;
        try {
            out.insert(out.end(), data, data + length);
        } catch (std::bad_alloc const&) {
            appended = false;
        }
        if (!appended)
            png_error(png, "out of memory");
    }

    void flush_nothing(png_structp) { }

    void write_picture(png_structp png, png_infop info, WriteJob* job)
    {
        RgbaImage const& image = job->image;
        png_set_write_fn(png, job, append_to_job, flush_nothing);
        png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_set_compression_level(png, job->options.compression_level);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
        png_write_info(png, info);
        png_write_image(png, job->rows.data());
        png_write_end(png, nullptr);
    }

    void write_or_fail(png_structp png, png_infop info, WriteJob* job)
    {
        if (setjmp(png_jmpbuf(png))) {
            // OverBudget, set just before its png_error, is kept; every other jump is recorded as
            // Failed.
            if (job->result.failure == EncodeFailure::None)
                job->result.failure = EncodeFailure::Failed;
            return;
        }
        write_picture(png, info, job);
    }

}

EncodedPng encode_png(RgbaImage const& image, EncodeOptions const& options)
{
    if (image.width == 0 || image.height == 0
        || image.pixels.size() != std::size_t { image.width } * image.height * rgba_bytes_per_pixel)
        return { EncodeFailure::Failed, {} };
    PngStructs structs(PngDirection::Write);
    if (!structs.png || !structs.info)
        throw std::bad_alloc();
    WriteJob job { image, options, {}, {} };
    job.rows.resize(image.height);
    for (std::uint32_t y = 0; y < image.height; ++y)
        job.rows[y]
            = const_cast<png_bytep>(image.pixels.data() + std::size_t { y } * image.width * rgba_bytes_per_pixel);
    write_or_fail(structs.png, structs.info, &job);
    if (job.result.failure != EncodeFailure::None)
        job.result.bytes = {};
    return std::move(job.result);
}

}
