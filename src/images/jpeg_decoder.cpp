#include "images/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h, whose configuration decides which messages there are.
#include <jerror.h>
#include <vector>

namespace kavrion::images {

namespace {

    constexpr std::uint8_t jpeg_signature[] = { 0xff, 0xd8, 0xff };
    constexpr int cmyk_components = 4;

    // libjpeg reports errors through a handler that must not return; ours jumps back to the setjmp
    // of the decode. Everything the jump skips lives in the job, in the caller's frame.
    struct ErrorJump {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    };

    struct ReadJob {
        std::span<std::uint8_t const> bytes;
        DecodeLimits limits;
        ProceedCheck const* proceed = nullptr;
        jpeg_decompress_struct info {};
        ErrorJump error {};
        jpeg_progress_mgr progress {};
        bool header_read = false;
        DecodedImage result;
        std::vector<std::uint8_t> row;
    };

    [[noreturn]] void jump_on_error(j_common_ptr common)
    {
        std::longjmp(reinterpret_cast<ErrorJump*>(common->err)->jump, 1);
    }

    // Data that ends before the end-of-image mark, or entropy-coded data that does not decode: libjpeg
    // only warns and goes on, filling in pixels of its own (grey below a cut). The file is broken, so
    // these end the decode as errors do; other warnings (stray bytes between markers, a damaged
    // colour profile) leave the pixels as the file has them.
    bool is_damage_warning(int code)
    {
        switch (code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
            return true;
        default:
            return false;
        }
    }

    void stop_on_damage(j_common_ptr common, int level)
    {
        constexpr int warning_level = -1;
        if (level == warning_level && is_damage_warning(common->err->msg_code))
            jump_on_error(common);
    }

    // Each scan of a progressive file costs a pass over the whole picture; a file of very many
    // scans is stopped here.
    void count_scans(j_common_ptr common)
    {
        auto* info = reinterpret_cast<j_decompress_ptr>(common);
        auto* job = static_cast<ReadJob*>(info->client_data);
        if (job->limits.max_scans > 0 && info->input_scan_number > static_cast<int>(job->limits.max_scans))
            std::longjmp(job->error.jump, 1);
    }

    bool is_cmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

    // Adobe's files store CMYK inverted; others store it as printed.
    void cmyk_to_rgba(std::uint8_t const* cmyk, std::uint8_t* rgba, std::uint32_t width, bool inverted)
    {
        for (std::uint32_t x = 0; x < width; ++x, cmyk += cmyk_components, rgba += rgba_bytes_per_pixel) {
            auto const ink = [&](int i) { return inverted ? cmyk[i] : 255 - cmyk[i]; };
            for (int channel = 0; channel < 3; ++channel)
                rgba[channel] = static_cast<std::uint8_t>((ink(channel) * ink(3) + 127) / 255);
            rgba[3] = 255;
        }
    }

    void read_picture(ReadJob* job)
    {
        jpeg_decompress_struct* info = &job->info;
        jpeg_mem_src(info, job->bytes.data(), static_cast<unsigned long>(job->bytes.size()));
        jpeg_read_header(info, TRUE);
        job->header_read = true;
        if (!within_side_limits(info->image_width, info->image_height, job->limits)) {
            job->result.failure = DecodeFailure::Refused;
            return;
        }
        if (!within_size_limits(info->image_width, info->image_height, job->limits)) {
            job->result.failure = DecodeFailure::TooLarge;
            return;
        }
        if (!may_proceed(*job->proceed)) {
            job->result.failure = DecodeFailure::Stopped;
            return;
        }
        bool const cmyk = is_cmyk(info->jpeg_color_space);
        info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(info);

        RgbaImage& image = job->result.image;
        image.width = info->output_width;
        image.height = info->output_height;
        image.pixels.resize(std::size_t { image.width } * image.height * rgba_bytes_per_pixel);
        if (cmyk)
            job->row.resize(std::size_t { image.width } * cmyk_components);
        while (info->output_scanline < info->output_height) {
            std::uint8_t* out
                = image.pixels.data() + std::size_t { info->output_scanline } * image.width * rgba_bytes_per_pixel;
            JSAMPROW row = cmyk ? job->row.data() : out;
            if (jpeg_read_scanlines(info, &row, 1) != 1)
                jump_on_error(reinterpret_cast<j_common_ptr>(info));
            if (cmyk)
                cmyk_to_rgba(job->row.data(), out, image.width, info->saw_Adobe_marker);
        }
        jpeg_finish_decompress(info);
    }

    void read_or_fail(ReadJob* job)
    {
        if (setjmp(job->error.jump)) {
            job->result.failure = job->header_read ? DecodeFailure::Corrupt : DecodeFailure::Refused;
            return;
        }
        read_picture(job);
    }

}

bool starts_with_jpeg_signature(std::span<std::uint8_t const> bytes)
{
    return bytes.size() >= std::size(jpeg_signature)
        && std::equal(std::begin(jpeg_signature), std::end(jpeg_signature), bytes.begin());
}

DecodedImage decode_jpeg(std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed)
{
    if (!starts_with_jpeg_signature(bytes))
        return { DecodeFailure::Refused, {} };
    ReadJob job { bytes, limits, &proceed };
    job.info.err = jpeg_std_error(&job.error.manager);
    job.error.manager.error_exit = jump_on_error;
    job.error.manager.emit_message = stop_on_damage;
    job.info.client_data = &job;
    if (setjmp(job.error.jump))
        return { DecodeFailure::Refused, {} };
    jpeg_create_decompress(&job.info);
    if (limits.max_decoder_memory > 0)
        job.info.mem->max_memory_to_use = static_cast<long>(limits.max_decoder_memory);
    job.progress.progress_monitor = count_scans;
    job.info.progress = &job.progress;
    read_or_fail(&job);
    jpeg_destroy_decompress(&job.info);
    if (job.result.failure != DecodeFailure::None)
        job.result.image = {};
    return std::move(job.result);
}

}
