#pragma once

#include <filesystem>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini_smoke {

// Smoke-test mode's check of the assistant's windows, the body of a thread of its own: waits up to
// about 10 s for both pages to ask for the state, reads the windows' sizes and styles, shows and
// hides the ball, writes the report to report_path and asks the application to exit with 0 when it
// passed, 1 otherwise. Every window operation is carried out on the event loop.
void run_mini_self_check(shell::App& app, std::filesystem::path const& report_path);

}
