#pragma once

#include "common/result.h"
#include "platform/shell/window.h"

#include <optional>
#include <string>

namespace kavrion {

namespace shell {
    class App;
    class Builder;
}

struct SetupInputs {
    std::optional<std::string> smoke_report;
    bool smoke = false;
    bool autostart = false;
};

shell::WindowConfig main_window_config(bool smoke);

// What the application is built with beside its runtime and machine facilities: the main window
// and its first showing, then each module installed, its states and set-up steps in their fixed
// order.
void install_application(shell::Builder& builder, SetupInputs inputs);

// Any thread: the assistant's ball and panel are made on the main thread after the work posted
// before, unless they exist. Their failure ends the program as a failed start-up does.
void open_assistant_windows_soon(shell::App& app);

}
