#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kavrion::testing {

// A program started with an argv array and an environment of its own (posix_spawn, no shell), its
// standard error and standard output each written to a file when one is named. Killed when the
// handle goes.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> const& argv, std::vector<std::string> const& environment,
        std::filesystem::path const& error_output = {}, std::filesystem::path const& standard_output = {});
    ChildProcess(ChildProcess const&) = delete;
    ChildProcess& operator=(ChildProcess const&) = delete;
    ~ChildProcess();

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // The exit code, or nothing when the process has not ended within the time.
    std::optional<int> wait(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

// The processes whose parent is this process, adopted ones and ended ones not yet collected included.
std::vector<pid_t> own_children();

}
