/*
 * Starts libcurl once per process with memory functions that wipe each block before it is freed.
 * wiped_realloc never lets the C library move a block by itself, since that would free the old
 * copy unwiped.
 */
#include "native_transport/curl_library.h"

#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <malloc.h>
#include <string.h> // explicit_bzero

namespace kavrion::native_transport {

namespace {

    void wiped_free(void* block)
    {
        if (block)
            ::explicit_bzero(block, ::malloc_usable_size(block));
        std::free(block);
    }

    // A block that must grow moves to a new one, and the old one is wiped before it goes.
    void* wiped_realloc(void* block, std::size_t size)
    {
        if (!block)
            return std::malloc(size);
        std::size_t const held = ::malloc_usable_size(block);
        // A request within the block's usable size, a shrink included, keeps the block in place.
        if (size <= held)
            return block;
        void* grown = std::malloc(size);
        if (!grown)
            return nullptr;
        std::memcpy(grown, block, held);
        wiped_free(block);
        return grown;
    }

}

bool initialise_curl()
{
    // The function-local static runs the initialisation only on the first call; a failed start is
    // not tried again.
    static bool const initialised = curl_global_init_mem(
                                        CURL_GLOBAL_DEFAULT, [](std::size_t size) { return std::malloc(size); },
                                        wiped_free, wiped_realloc, [](char const* text) { return ::strdup(text); },
                                        [](std::size_t count, std::size_t size) { return std::calloc(count, size); })
        == CURLE_OK;
    return initialised;
}

}
