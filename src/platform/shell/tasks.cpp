/*
 * Builds the task runtime's two worker pools, each named for its threads and capped at 64 threads.
 */
#include "platform/shell/tasks.h"

namespace kavrion::shell {

namespace {
    constexpr std::size_t max_blocking_threads = 64;
    constexpr std::size_t max_task_threads = 64;
}

TaskRuntime::TaskRuntime()
    : m_blocking("kavrion-blocking", max_blocking_threads)
    , m_workers("kavrion-worker", max_task_threads)
{
}

}
