#pragma once

#include "tasks/worker_pool.h"

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace kavrion::tasks {

// Where commands and their work run: asynchronous commands on the task workers, blocking file,
// device and image work on the blocking pool. An exception that leaves a task is caught and logged
// there; it never ends the process, and whatever the task held (a call's responder) is released.
class TaskRuntime {
public:
    TaskRuntime();

    void spawn(std::function<void()> task);
    void spawn_blocking(std::function<void()> work);

    // From a task: runs work on the blocking pool and waits for its result. An exception of the
    // work is thrown again here.
    template<typename Work>
    auto run_blocking(Work work) -> std::invoke_result_t<Work>
    {
        using Value = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Value()>>(std::move(work));
        auto result = task->get_future();
        spawn_blocking([task] { (*task)(); });
        return result.get();
    }

private:
    WorkerPool m_blocking;
    WorkerPool m_workers; // declared last: its tasks may still hand work to the blocking pool
};

}
