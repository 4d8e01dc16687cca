#pragma once

// xdotool on the test display, the pointer and the keyboard of the gui tests.

#include "gui/x11_windows.h"
#include "support/child_process.h"
#include "support/eventually.h"

#include <string>
#include <vector>

namespace kavrion::testing {

// Runs xdotool with the arguments until it has ended (it is killed, and its input with it, if it has
// not by the time a busy machine allows): whether it succeeded.
inline bool xdotool(std::vector<std::string> arguments, std::vector<std::string> const& environment = display_environment())
{
    arguments.insert(arguments.begin(), "/usr/bin/xdotool");
    return ChildProcess(arguments, environment).wait(loaded_machine_wait) == 0;
}

}
