// The end of the web engine's processes, once the application is done with its windows.

#include "platform/shell/gtk/gtk_runtime_impl.h"

#include <cerrno>
#include <sys/wait.h>

namespace kavrion::shell {

namespace {

    constexpr guint poll_milliseconds = 20;

    // The engine's processes are children of this process, and GLib collects each one's end as it
    // comes: once no child is left, none of them writes anything any more. Nothing is collected here.
    bool has_child_process()
    {
        siginfo_t info {};
        return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
    }

    gboolean keep_polling(gpointer) { return G_SOURCE_CONTINUE; }

}

// The engine ends a context's processes once nothing holds the context, its web views included; the
// network process first writes what it keeps of the pages' storage.
bool GtkRuntime::let_engine_end(std::chrono::milliseconds limit)
{
    // Posted work never runs again: only the engine's and the toolkit's own events are handled here.
    while (g_idle_remove_by_data(this)) { }
    destroy_windows();
    m_child_views.release_contexts();
    m_contexts.release_all();

    auto const until = std::chrono::steady_clock::now() + limit;
    guint const tick = g_timeout_add(poll_milliseconds, keep_polling, nullptr);
    bool ended = !has_child_process();
    while (!ended && std::chrono::steady_clock::now() < until) {
        g_main_context_iteration(nullptr, TRUE);
        ended = !has_child_process();
    }
    g_source_remove(tick);
    return ended;
}

}
