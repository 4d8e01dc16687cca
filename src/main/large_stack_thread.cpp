/*
 * Runs a callable on a new pthread with an explicitly set stack size and blocks the caller until
 * that thread has finished.
 */
#include "main/large_stack_thread.h"

#include <pthread.h>

namespace kavrion {

namespace {

    void* run_work(void* work)
    {
        (*static_cast<std::function<void()>*>(work))();
        return nullptr;
    }

}

bool run_on_large_stack(char const* name, std::size_t stack_bytes, std::function<void()> work)
{
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return false;
    pthread_t thread;
    // The thread receives the address of the by-value work parameter, which stays valid because
    // the join below comes before this frame ends; if setting the size fails, no thread is
    // created.
    bool const created = ::pthread_attr_setstacksize(&attributes, stack_bytes) == 0
        && ::pthread_create(&thread, &attributes, &run_work, &work) == 0;
    ::pthread_attr_destroy(&attributes);
    if (!created)
        return false;
    ::pthread_setname_np(thread, name);
    ::pthread_join(thread, nullptr);
    return true;
}

}
