/*
 * Runs an installed program to its end and reports its exit code with what it wrote to standard
 * error, which goes to a file in the scratch folder and is read back once the program has ended;
 * each failure throws with the program's path.
 */
#include "support/installed_tool.h"

#include "support/child_process.h"
#include "support/file_text.h"

#include <chrono>
#include <stdexcept>

namespace kavrion::testing {

ToolRun run_installed_tool(std::vector<std::string> const& argv, std::filesystem::path const& scratch)
{
    using namespace std::chrono_literals;
    if (!std::filesystem::exists(argv.front()))
        throw std::runtime_error(argv.front() + " is missing: scripts/setup installs it");
    auto const errors = scratch / "tool-errors.txt";
    ChildProcess tool(argv, {}, errors, scratch / "tool-output.txt");
    if (!tool.started())
        throw std::runtime_error(argv.front() + " did not start");
    auto const exit_code = tool.wait(60s);
    if (!exit_code)
        throw std::runtime_error(argv.front() + " did not end within a minute");
    return { *exit_code, file_text(errors) };
}

}
