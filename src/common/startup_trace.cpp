/*
 * Writes start-up trace lines: a table gives each phase its name, enabled reads the environment
 * once, and mark formats monotonic milliseconds, the name and an optional detail into one line on
 * standard error.
 */
#include "common/startup_trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace kavrion::startup_trace {

namespace {

    constexpr std::string_view names[] = {
        "entered",
        "configuration",
        "display",
        "runtime",
        "setup-begun",
        "window-created",
        "desktop-integration",
        "session",
        "assistant-settings",
        "public-data",
        "offline-store",
        "card-state",
        "assistant-windows",
        "setup-done",
        "web-process",
        "request",
        "load-committed",
        "load-finished",
        "ready",
        "shown",
    };
    // A phase added without a name fails to compile; only the count is checked, not the order.
    static_assert(std::size(names) == static_cast<std::size_t>(Phase::Shown) + 1);

}

std::string_view phase_name(Phase phase) { return names[static_cast<std::size_t>(phase)]; }

bool enabled()
{
    // Initialised once, in a thread-safe way, on first use; only exactly "1" turns tracing on.
    static bool const on = [] {
        char const* value = std::getenv("KAVRION_STARTUP_TRACE");
        return value && std::string_view(value) == "1";
    }();
    return on;
}

void mark(Phase phase, std::string_view detail)
{
    if (!enabled())
        return;
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // tv_sec 12 and tv_nsec 345678000 give 12345.678, printed with three decimals.
    double const ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    auto const name = phase_name(phase);
    char line[512];
    int const length = std::snprintf(line, sizeof line, "%.*s %.3f %.*s%s%.*s\n", static_cast<int>(line_prefix.size()),
        line_prefix.data(), ms, static_cast<int>(name.size()), name.data(), detail.empty() ? "" : " ",
        static_cast<int>(detail.size()), detail.data());
    if (length <= 0)
        return;
    // One write per line, so that lines of several threads never interleave; a long detail is cut.
    auto const size = std::min(static_cast<std::size_t>(length), sizeof line - 1);
    // On truncation snprintf reports the full length, so size becomes 511 and the last kept byte
    // is made a newline; otherwise this rewrites the newline already there.
    line[size - 1] = '\n';
    (void)::write(STDERR_FILENO, line, size);
}

}
