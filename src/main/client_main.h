#pragma once

#include <string>
#include <vector>

namespace kavrion {

// The program: reads the switches, then restores the pointers and ends, or builds the application
// and runs its event loop. Returns the process's exit code.
int client_main(std::vector<std::string> const& arguments);

}
