#pragma once

// The start-up trace: with KAVRION_STARTUP_TRACE=1 in the environment, each phase of start-up writes
// one line to standard error,
//
//     kavrion-startup <monotonic ms> <phase> [<detail>]
//
// where the time is CLOCK_MONOTONIC, the clock a parent that spawned the process can read too, and
// the detail names the window or the requested path. Without the variable a mark costs one load.

#include <string_view>

namespace kavrion::startup_trace {

enum class Phase {
    Entered, // the program's entry
    Configuration, // the application configuration is built
    Display, // the display is open
    Runtime, // the window runtime and its web contexts exist
    SetupBegun,
    WindowCreated, // detail: the window's label
    DesktopIntegration,
    Session,
    AssistantSettings,
    PublicData,
    OfflineStore,
    CardState,
    AssistantWindows, // the ball and the panel exist
    SetupDone,
    WebProcess, // the engine starts a web process
    Request, // detail: the requested path
    LoadCommitted, // detail: the window's label
    LoadFinished, // the page's load event; detail: the window's label
    Ready, // the main page reported that it painted
    Shown, // detail: the window's label
};

inline constexpr std::string_view line_prefix = "kavrion-startup";

// The phase's name in the trace.
std::string_view phase_name(Phase phase);

bool enabled();
void mark(Phase phase, std::string_view detail = {});

}
