#pragma once

#include "common/result.h"
#include "gui/gui_fixture.h"
#include "platform/shell/app.h"
#include "platform/shell/scheme.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace kavrion::testing {

struct GtkRun {
    std::filesystem::path data_folder; // the web views' data
    shell::SchemeHandler serve = serve_gui_fixture(); // the application's pages
    // The loop is ended with code 2 when nothing else has ended it by then: a page that never reports,
    // not a slow one on a busy machine.
    std::chrono::seconds limit = std::chrono::seconds(240);
    // Registrations that need the runtime itself (its displays), made before the build.
    std::function<void(shell::Runtime&, shell::Builder&)> before_build;
    // Drives the running application from a thread of its own, joined once the loop has ended.
    std::function<void(shell::App&)> drive;
};

// Builds the application on the real GTK runtime and runs its loop: the loop's exit code, or why the
// display could not be opened or the build failed.
Result<int> run_on_gtk(shell::Builder& builder, GtkRun run);

// Runs step on the application's loop and waits until it has run: whether it ran before the time a
// busy machine allows was up.
bool run_on_loop(shell::App& app, std::function<void()> step);

// A step before the build: the monitors as GDK reports them.
void manage_gdk_displays(shell::Runtime& runtime, shell::Builder& builder);

}
