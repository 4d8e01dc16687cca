#include "assets/decoder_memory.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kavrion::assets::decoder_memory {

namespace {

    // Enough for pages, scripts and pictures; a video's stream takes its ring buffer from the heap.
    constexpr std::size_t max_arena_bytes = 1024 * 1024;
    constexpr std::size_t alignment = alignof(std::max_align_t);

    struct Arena {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t wanted = 0; // what the current stream asked for in all

        bool holds(void const* address) const
        {
            auto const* byte = static_cast<std::byte const*>(address);
            return bytes && byte >= bytes.get() && byte < bytes.get() + capacity;
        }
    };

    thread_local Arena arena;

    std::size_t aligned(std::size_t size) { return (size + alignment - 1) / alignment * alignment; }

}

void* allocate(void*, std::size_t size)
{
    std::size_t const needed = aligned(size);
    arena.wanted += needed;
    if (arena.capacity - arena.used < needed)
        return std::malloc(size);
    void* address = arena.bytes.get() + arena.used;
    arena.used += needed;
    return address;
}

void release(void*, void* address)
{
    // Memory of the arena is taken back all at once by rewind().
    if (!arena.holds(address))
        std::free(address);
}

void rewind()
{
    std::size_t const wanted = std::min(arena.wanted, max_arena_bytes);
    if (wanted > arena.capacity) {
        arena.bytes = std::make_unique_for_overwrite<std::byte[]>(wanted);
        arena.capacity = wanted;
    }
    arena.used = 0;
    arena.wanted = 0;
}

}
