/*
 * Runs spawned tasks on two bounded worker pools. Each task is wrapped so that an escaping
 * exception is written to stderr and swallowed instead of reaching the worker thread.
 */
#include "tasks/task_runtime.h"

#include <cstdio>
#include <exception>

namespace kavrion::tasks {

namespace {

    constexpr std::size_t max_blocking_threads = 64;
    constexpr std::size_t max_task_threads = 64;

    void log_escaped_exception(char const* pool, char const* what)
    {
        std::fprintf(stderr, "kavrion: a %s task ended with an exception: %s\n", pool, what);
    }

    // The boundary of every spawned task.
    std::function<void()> caught(char const* pool, std::function<void()> task)
    {
        return [pool, task = std::move(task)] {
            try {
                task();
            } catch (std::exception const& error) {
                log_escaped_exception(pool, error.what());
            } catch (...) {
                log_escaped_exception(pool, "(not a standard exception)");
            }
        };
    }

}

TaskRuntime::TaskRuntime()
    : m_blocking("kavrion-blocking", max_blocking_threads)
    , m_workers("kavrion-worker", max_task_threads)
{
}

// The counter is raised first. The members then go in reverse order, task workers before the
// blocking pool, so tasks that end on seeing stopping() can still hand work to blocking threads
// while they wind down.
TaskRuntime::~TaskRuntime() { m_stopping.raise(); }

void TaskRuntime::spawn(std::function<void()> task) { m_workers.submit(caught("worker", std::move(task))); }

void TaskRuntime::spawn_blocking(std::function<void()> work) { m_blocking.submit(caught("blocking", std::move(work))); }

}
