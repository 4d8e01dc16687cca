/*
 * Replaces the global allocation and deallocation functions so that every block goes through
 * malloc and free. While a probe is armed, each freed block is counted, along with whether its
 * bytes still contain the probe's needle. The probe's constructor stores the needle, zeroes both
 * counters and arms the probe; its destructor disarms it.
 */
#include "support/freed_block_probe.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace {

constexpr std::size_t max_needle = 64;

std::atomic<bool> armed { false };
char needle[max_needle];
std::size_t needle_size = 0;
std::atomic<std::size_t> freed { 0 };
std::atomic<std::size_t> holding { 0 };

void* allocate(std::size_t size)
{
    // A request for zero bytes still gets a one-byte block, so each allocation has its own
    // non-null address.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment)
{
    auto const align = static_cast<std::size_t>(alignment);
    // aligned_alloc needs a size that is a multiple of the alignment, so 10 bytes at alignment 16
    // become 16, and zero bytes become one alignment unit.
    std::size_t const rounded = (size + align - 1) / align * align;
    if (void* block = std::aligned_alloc(align, rounded ? rounded : align))
        return block;
    throw std::bad_alloc();
}

void release(void* block) noexcept
{
    if (block && armed.load(std::memory_order_acquire)) {
        freed.fetch_add(1, std::memory_order_relaxed);
        // The whole usable size is searched, which may run past the size requested, so leftover
        // bytes there count too.
        if (::memmem(block, ::malloc_usable_size(block), needle, needle_size))
            holding.fetch_add(1, std::memory_order_relaxed);
    }
    std::free(block);
}

}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return std::malloc(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, std::nothrow_t const&) noexcept { release(block); }
void operator delete[](void* block, std::nothrow_t const&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }

namespace kavrion::testing {

FreedBlockProbe::FreedBlockProbe(std::string_view text)
{
    needle_size = std::min(text.size(), max_needle);
    std::memcpy(needle, text.data(), needle_size);
    freed = 0;
    holding = 0;
    // The release store comes after the needle and counters are written, so a thread that sees
    // armed through its acquire load also sees the new needle.
    armed.store(true, std::memory_order_release);
}

FreedBlockProbe::~FreedBlockProbe() { armed.store(false, std::memory_order_release); }

std::size_t FreedBlockProbe::blocks_freed() const { return freed.load(); }

std::size_t FreedBlockProbe::blocks_holding_needle() const { return holding.load(); }

}
