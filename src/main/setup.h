#pragma once

#include "common/result.h"
#include "platform/shell/window.h"

#include <optional>
#include <string>

namespace kavrion {

namespace shell {
    class App;
}

struct SetupInputs {
    std::optional<std::string> smoke_report;
    bool smoke = false;
    bool autostart = false;
};

shell::WindowConfig main_window_config(bool smoke);

// Runs once on the main thread while the application is built: the main window, its first
// showing, and the states and set-up of the neighbouring subsystems in their fixed order.
Result<void> setup_application(shell::App& app, SetupInputs inputs);

// Any thread: the assistant's ball and panel are made on the main thread after the work posted
// before, unless they exist. Their failure ends the program as a failed start-up does.
void open_assistant_windows_soon(shell::App& app);

}
