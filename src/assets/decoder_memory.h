#pragma once

#include <cstddef>

namespace kavrion::assets {

// The working memory of the brotli decoders of one thread (their state, tables and ring buffer),
// handed out in the form the decoder's allocator hooks take. A worker that serves request after
// request reuses the same memory instead of returning it to the system after every stream: memory
// from the thread's arena is only given back when the thread ends, and a stream that needs more
// than the arena holds takes the rest from the heap. One stream at a time per thread.
namespace decoder_memory {

    void* allocate(void* opaque, std::size_t size);
    void release(void* opaque, void* address);
    // After the last decoder of a stream is gone: the arena is reused from its start, grown to what
    // the stream needed (up to a limit).
    void rewind();

}

}
