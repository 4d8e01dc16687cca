#pragma once

// The real client started from a gui test: a home and a runtime folder of its own, the test display
// (or another one) and no leak report from the toolkit's own allocations.

#include "gui/failure_artifacts.h"
#include "support/child_process.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kavrion::testing {

// The runtime folder of the client's session, inside its home: its single-instance socket is there,
// so that clients of other tests' homes never meet it. Made as a session makes it, the user's own.
inline std::string runtime_folder_variable(std::filesystem::path const& home)
{
    auto const folder = home / "runtime";
    std::error_code ignored; // a home that does not exist gets no folder
    std::filesystem::create_directory(folder, ignored);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    return "XDG_RUNTIME_DIR=" + folder.string();
}

// extra: more variables, e.g. another DISPLAY (then with_display is false) or GDK_SCALE.
inline std::vector<std::string> client_environment(
    std::filesystem::path const& home, std::vector<std::string> const& extra = {}, bool with_display = true)
{
    std::vector<std::string> variables {
        "HOME=" + home.string(),
        "LOCALAPPDATA=" + (home / "local").string(),
        "APPDATA=" + (home / "roaming").string(),
        "PATH=/usr/bin:/bin",
        "ASAN_OPTIONS=detect_leaks=0",
        runtime_folder_variable(home),
    };
    for (char const* name : { "DISPLAY", "XAUTHORITY" }) {
        if (char const* value = std::getenv(name); value && with_display)
            variables.push_back(std::string(name) + "=" + value);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

// Its standard error and output go to the test's failure artifacts, unless error_output names
// another file for its standard error.
inline std::unique_ptr<ChildProcess> start_client(std::vector<std::string> const& switches,
    std::vector<std::string> const& environment, std::filesystem::path const& error_output = {})
{
    std::vector<std::string> argv { KAVRION_CLIENT_BINARY };
    argv.insert(argv.end(), switches.begin(), switches.end());
    auto const output = output_files("client");
    return std::make_unique<ChildProcess>(
        argv, environment, error_output.empty() ? output.error : error_output, output.standard);
}

}
