/*
 * Keeps screenshots and program output for each failing gtest test, in a folder named after the
 * test under KAVRION_GUI_FAILURES_DIR. A listener added by keep_failure_artifacts clears that
 * folder when a test starts and pictures the X screens at each of the test's first three failures.
 * When the test ends, the listener either lists the kept files, showing the last 40 lines of each
 * one that is not a picture, or deletes the folder. output_files hands out numbered output files
 * in the running test's folder, and WatchedDisplay adds displays to picture while it lives. One
 * mutex guards the state that the listener and these helpers share.
 */
#include "gui/failure_artifacts.h"

#include "gui/x11_windows.h"
#include "support/child_process.h"
#include "support/file_text.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <sstream>
#include <utility>

namespace kavrion::testing {

namespace {

    // A test that fails in a loop of cases keeps pictures of its first failures only.
    constexpr int pictured_failures = 3;
    // The end of a program's output shown in the test's output too, where a crash's report ends.
    constexpr std::size_t shown_output_lines = 40;
    // Marks every line this code prints, so that it stands out in the test output.
    constexpr char const* artifacts_tag = "[ ARTIFACTS ] ";

    // programs numbers the output files handed out during the test; failures counts the failures
    // already pictured.
    struct RunningTest {
        std::filesystem::path folder; // empty between tests
        int programs = 0;
        int failures = 0;
    };

    // Failure callbacks arrive on whatever thread failed, so the running test's record and the
    // display list are only touched under this mutex.
    std::mutex artifacts_mutex;
    RunningTest running_test;
    std::vector<std::string> watched_displays;

    std::filesystem::path folder_of(::testing::TestInfo const& test)
    {
        // For example, suite "A" with test "b/1" gives the folder "A.b-1".
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        std::replace(name.begin(), name.end(), '/', '-'); // the parts of parameterised names
        return std::filesystem::path(KAVRION_GUI_FAILURES_DIR) / name;
    }

    void save_screens(std::filesystem::path const& folder, int failure, std::vector<std::string> const& others)
    {
        // Failure 2 on display ":99" is saved as "failure-2-display-99.png"; a name without a
        // colon is kept whole, because npos + 1 wraps to 0.
        auto const file = [&](std::string const& display) {
            return folder
                / ("failure-" + std::to_string(failure) + "-display-" + display.substr(display.find(':') + 1) + ".png");
        };
        // A folder that cannot be made is ignored; save_screen then fails, and its result is not
        // used.
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (char const* display = std::getenv("DISPLAY"))
            save_screen(display_environment(), file(display));
        for (auto const& display : others)
            save_screen({ "DISPLAY=" + display }, file(display));
    }

    void show_end_of(std::filesystem::path const& output)
    {
        std::istringstream text(file_text(output));
        std::deque<std::string> last;
        // At most 40 lines are kept: each new line is pushed, and the oldest is dropped once there
        // are more than 40.
        for (std::string line; std::getline(text, line);) {
            last.push_back(std::move(line));
            if (last.size() > shown_output_lines)
                last.pop_front();
        }
        for (auto const& line : last)
            std::cout << artifacts_tag << "    " << line << '\n';
    }

    void name_artifacts(std::filesystem::path const& folder)
    {
        std::error_code missing;
        std::vector<std::filesystem::path> files;
        // A folder that does not exist yields no entries through the error code, so "nothing" is
        // printed.
        for (auto const& entry : std::filesystem::directory_iterator(folder, missing))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::cout << artifacts_tag << "kept in " << folder.string() << (files.empty() ? ": nothing" : ":") << '\n';
        for (auto const& file : files) {
            std::cout << artifacts_tag << "  " << file.filename().string() << '\n';
            // Files that are not pictures are program output, shown by their last lines.
            if (file.extension() != ".png")
                show_end_of(file);
        }
        std::cout.flush();
    }

    class FailureArtifacts final : public ::testing::EmptyTestEventListener {
        void OnTestStart(::testing::TestInfo const& test) override
        {
            auto const folder = folder_of(test);
            std::error_code none_left;
            // The error code makes a missing folder no error.
            std::filesystem::remove_all(folder, none_left); // a previous run's
            std::lock_guard hold(artifacts_mutex);
            // A fresh record with zero counts, so numbering and the limit of three pictures
            // restart for each test.
            running_test = { folder };
        }

        // On the thread that failed, at the moment it failed.
        void OnTestPartResult(::testing::TestPartResult const& result) override
        {
            if (!result.failed())
                return;
            std::unique_lock hold(artifacts_mutex);
            // Nothing is pictured outside a test, while the folder is empty, or after three
            // failures.
            if (running_test.folder.empty() || running_test.failures >= pictured_failures)
                return;
            auto const failure = ++running_test.failures;
            auto const folder = running_test.folder;
            auto const others = watched_displays;
            // The folder and displays are copied so that the lock is released before screenshots,
            // which can take up to 20 seconds per display.
            hold.unlock();
            save_screens(folder, failure, others);
        }

        void OnTestEnd(::testing::TestInfo const& test) override
        {
            std::unique_lock hold(artifacts_mutex);
            // Resetting the record makes later calls to output_files and failure callbacks behave
            // as outside a test.
            auto const folder = std::exchange(running_test, {}).folder;
            hold.unlock();
            std::error_code none_made;
            if (test.result()->Failed())
                name_artifacts(folder);
            else
                std::filesystem::remove_all(folder, none_made);
        }
    };

}

OutputFiles output_files(std::string const& program)
{
    std::unique_lock hold(artifacts_mutex);
    if (running_test.folder.empty())
        return {}; // outside a test, the output goes where the test's goes
    auto const folder = running_test.folder;
    // For example, the second program "app" started in a test gets app-2.stderr and app-2.stdout.
    auto const name = program + "-" + std::to_string(++running_test.programs);
    hold.unlock();
    std::error_code made; // else the program does not start, and the test says so
    std::filesystem::create_directories(folder, made);
    return { folder / (name + ".stderr"), folder / (name + ".stdout") };
}

WatchedDisplay::WatchedDisplay(std::string display)
    : m_display(std::move(display))
{
    std::lock_guard hold(artifacts_mutex);
    watched_displays.push_back(m_display);
}

WatchedDisplay::~WatchedDisplay()
{
    std::lock_guard hold(artifacts_mutex);
    // Removes only the first entry equal to this display, so two watchers of the same display each
    // remove one entry.
    watched_displays.erase(std::find(watched_displays.begin(), watched_displays.end(), m_display));
}

bool save_screen(std::vector<std::string> const& environment, std::filesystem::path const& file)
{
    using namespace std::chrono_literals;
    // True only when import exits with 0 within 20 seconds.
    return ChildProcess({ "/usr/bin/import", "-window", "root", file.string() }, environment).wait(20s) == 0;
}

// gtest takes ownership of the appended listener.
void keep_failure_artifacts() { ::testing::UnitTest::GetInstance()->listeners().Append(new FailureArtifacts); }

}
