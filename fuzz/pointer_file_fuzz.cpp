// Reads arbitrary bytes as a static and as an animated pointer file, as the pointer scheme's reload
// does with whatever files the user's pointer settings name, and reads every frame of an animated
// one as a static pointer. Whatever the reader hands back must lie inside the input.
#include "cursor_skins/pointer_file_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace kavrion::cursor_skins;

namespace {

void require_inside(std::span<std::uint8_t const> part, std::span<std::uint8_t const> whole)
{
    if (!part.empty() && (part.data() < whole.data() || part.data() + part.size() > whole.data() + whole.size()))
        std::abort();
}

void read_static(std::span<std::uint8_t const> bytes, std::span<std::uint8_t const> whole)
{
    if (auto const images = read_pointer_directory(bytes)) {
        if (images->empty())
            std::abort();
        for (PointerDirectoryEntry const& image : *images)
            require_inside(image.data, whole);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::span<std::uint8_t const> const bytes(data, size);
    read_static(bytes, bytes);
    if (auto const animated = read_animated_pointer(bytes)) {
        if (animated->frames.empty() || animated->riff_length > size)
            std::abort();
        for (RiffChunk const& chunk : animated->info)
            require_inside(chunk.data, bytes);
        for (std::span<std::uint8_t const> frame : animated->frames) {
            require_inside(frame, bytes);
            read_static(frame, bytes);
        }
    }
    return 0;
}
