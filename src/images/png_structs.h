#pragma once

// libpng's structures for one read or one write, and its error handling. libpng reports errors
// through a handler that must not return: ours jumps back to the setjmp of the call that started
// the work, quietly, and the caller turns the failure into its own kind.

#include <png.h>

namespace kavrion::images {

[[noreturn]] inline void jump_on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

inline void ignore_png_warning(png_structp, png_const_charp) { }

enum class PngDirection { Read, Write };

// Either pointer stays null when libpng could not allocate it.
struct PngStructs {
    explicit PngStructs(PngDirection direction)
        : m_direction(direction)
    {
        png = direction == PngDirection::Read
            ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_on_png_error, ignore_png_warning)
            : png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_on_png_error, ignore_png_warning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~PngStructs()
    {
        if (m_direction == PngDirection::Read)
            png_destroy_read_struct(&png, &info, nullptr);
        else
            png_destroy_write_struct(&png, &info);
    }
    PngStructs(PngStructs const&) = delete;
    PngStructs& operator=(PngStructs const&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;

private:
    PngDirection m_direction;
};

}
