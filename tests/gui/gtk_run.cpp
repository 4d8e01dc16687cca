/*
 * Builds the application on a GTK runtime and runs its loop on the calling thread, with an
 * optional driver thread and a watchdog thread beside it. run_on_gtk makes the runtime, lets
 * before_build register against it, builds, starts drive, then runs the loop. The watchdog lives
 * only as long as app.run(), and the driver is joined after it. run_on_loop hands work to that
 * loop from another thread and waits a bounded time for it.
 */
#include "gui/gtk_run.h"

#include "platform/files/linux_files.h"
#include "platform/shell/gtk/gtk_displays.h"
#include "platform/shell/gtk/gtk_runtime.h"
#include "support/eventually.h"

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace kavrion::testing {

namespace {

    // Ends the application's loop with code 2 if the test has not ended it within the limit, so that a
    // page that never reports fails the test instead of holding it.
    class LoopWatchdog {
    public:
        // The thread waits on m_done for up to limit. The predicate absorbs spurious wakeups, so
        // only a real timeout with m_finished still false ends the loop with code 2.
        LoopWatchdog(shell::App& app, std::chrono::seconds limit)
            : m_thread([this, &app, limit] {
                std::unique_lock lock(m_mutex);
                if (!m_done.wait_for(lock, limit, [&] { return m_finished; }))
                    app.exit(2);
            })
        {
        }
        LoopWatchdog(LoopWatchdog const&) = delete;
        LoopWatchdog& operator=(LoopWatchdog const&) = delete;
        ~LoopWatchdog()
        {
            {
                // Setting the flag under the mutex before notifying means the waiting thread
                // cannot miss it. The join then returns without exit having been called.
                std::lock_guard lock(m_mutex);
                m_finished = true;
            }
            m_done.notify_all();
            m_thread.join();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_done;
        bool m_finished = false;
        // Declared after the mutex, condition and flag, so they are constructed before the
        // thread's lambda can touch them.
        std::thread m_thread;
    };

}

Result<int> run_on_gtk(shell::Builder& builder, GtkRun run)
{
    auto runtime = shell::make_gtk_runtime({ .files = std::make_shared<files::LinuxFiles>(),
        .default_data_folder = run.data_folder,
        .serve = std::move(run.serve) });
    if (!runtime)
        return runtime.error();
    if (run.before_build)
        run.before_build(**runtime, builder);
    auto built = builder.build(std::move(*runtime), {});
    if (!built)
        return built.error();
    auto& app = *built->app;
    std::thread driver;
    if (run.drive)
        driver = std::thread([&] { run.drive(app); });
    int code = 0;
    {
        // Scoped so the watchdog is stopped and joined as soon as run() returns, before the driver
        // is waited on.
        LoopWatchdog watchdog(app, run.limit);
        code = app.run();
    }
    // drive captures app by reference and may still be running when the loop ends. Joining here
    // keeps app alive until drive returns.
    if (driver.joinable())
        driver.join();
    return code;
}

bool run_on_loop(shell::App& app, std::function<void()> step)
{
    // Shared so the posted task still owns the promise if this call times out and returns first.
    auto ran = std::make_shared<std::promise<void>>();
    auto done = ran->get_future();
    if (!app.runtime().post([ran, step = std::move(step)] {
            step();
            ran->set_value();
        }))
        return false;
    // Also false when post refused the task.
    return done.wait_for(loaded_machine_wait) == std::future_status::ready;
}

void manage_gdk_displays(shell::Runtime& runtime, shell::Builder& builder)
{
    builder.manage(shell::make_gdk_displays(runtime));
}

}
