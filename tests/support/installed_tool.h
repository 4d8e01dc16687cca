#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kavrion::testing {

struct ToolRun {
    int exit_code = -1;
    std::string errors; // what the program wrote to its standard error
};

// Runs a program that scripts/setup installs, named by its full path, with its output going to
// files in the scratch folder, and waits for it. A missing program, or one that does not end within
// a minute, throws: the test that needs it fails loudly instead of passing without it.
ToolRun run_installed_tool(std::vector<std::string> const& argv, std::filesystem::path const& scratch);

}
