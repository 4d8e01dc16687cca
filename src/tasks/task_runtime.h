#pragma once

#include "tasks/change_counter.h"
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
    TaskRuntime(TaskRuntime const&) = delete;
    TaskRuntime& operator=(TaskRuntime const&) = delete;
    // Completes stopping(), then waits for every task: a task that runs for the whole process ends
    // when it sees it completed.
    ~TaskRuntime();

    // Completes once the runtime begins to stop, whenever it was taken.
    ChangeCounter::Watcher stopping() const { return m_stopped; }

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
    ChangeCounter m_stopping; // declared first: it outlives both pools
    ChangeCounter::Watcher m_stopped = m_stopping.watch();
    WorkerPool m_blocking;
    WorkerPool m_workers; // declared last: its tasks may still hand work to the blocking pool
};

}
