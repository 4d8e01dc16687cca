#pragma once

// What a failing gui test leaves to be read afterwards, so that a rare failure can be understood from
// one red run: a folder of the test's own under the build folder (gui-failures/<Suite.Test>) with a
// picture of every display the test uses, taken at the failed assertion, and the output of the
// programs it started. The test's output names the folder and its files; a test that passes leaves
// nothing there.

#include <filesystem>
#include <string>
#include <vector>

namespace kavrion::testing {

// The files for the standard error and the standard output of a program the running test starts:
// <program>-<n>.stderr and <program>-<n>.stdout in the test's folder, n counting that test's programs.
struct OutputFiles {
    std::filesystem::path error;
    std::filesystem::path standard;
};
OutputFiles output_files(std::string const& program);

// A display besides the test display ($DISPLAY) whose screen a failure keeps while this lives: the
// display of an X server of the test's own.
class WatchedDisplay {
public:
    explicit WatchedDisplay(std::string display);
    WatchedDisplay(WatchedDisplay const&) = delete;
    WatchedDisplay& operator=(WatchedDisplay const&) = delete;
    ~WatchedDisplay();

private:
    std::string m_display;
};

// Saves the whole screen of the display the environment names as a PNG file; false when it could not.
bool save_screen(std::vector<std::string> const& environment, std::filesystem::path const& file);

// Keeps what each failing test of the run leaves; called once, before the tests run.
void keep_failure_artifacts();

}
