/*
 * Shows the main window once after start-up, from an application task that first waits out a
 * delay. The latch's two flags are shared by all callers. A hidden launch suppresses the reveal,
 * and the exchange on main_window_revealed lets only the first caller through, even when threads
 * race.
 */
#include "desktop/reveal.h"

#include "common/window_labels.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

namespace kavrion {

RevealLatch& process_reveal_latch()
{
    static RevealLatch latch;
    return latch;
}

void reveal_main_window_once(shell::App& app, RevealLatch& latch)
{
    if (latch.launched_hidden.load())
        return;
    // The flag is set before the window is looked for, so a missing window still uses up the one
    // reveal.
    if (latch.main_window_revealed.exchange(true))
        return;
    auto& runtime = app.runtime();
    if (!shell::window_exists(runtime, main_window_label))
        return;
    (void)shell::request_window(runtime, main_window_label, shell::WindowRequest::Show);
    (void)shell::request_window(runtime, main_window_label, shell::WindowRequest::Focus);
}

void reveal_after_delay(shell::App& app, std::chrono::milliseconds delay, RevealLatch& latch)
{
    if (app.tasks().stopping().wait_for(delay))
        return;
    reveal_main_window_once(app, latch);
}

void start_delayed_reveal(shell::App& app, std::chrono::milliseconds delay, RevealLatch& latch)
{
    // app and latch are captured by reference, so both must outlive the task.
    app.tasks().spawn([&app, delay, &latch] { reveal_after_delay(app, delay, latch); });
}

}
