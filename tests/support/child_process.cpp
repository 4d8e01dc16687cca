/*
 * Starts, waits for and kills test child processes, and lists this process's children. The
 * constructor spawns the program directly with the given arguments and environment, and wait polls
 * for it to end. The destructor kills and reaps any child that wait has not collected.
 */
#include "support/child_process.h"

#include "support/file_text.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kavrion::testing {

namespace {

    // Builds the null-terminated pointer array that posix_spawn expects. The pointers aim into the
    // strings, which must stay alive until the spawn.
    std::vector<char*> pointers(std::vector<std::string> const& texts)
    {
        std::vector<char*> result;
        for (auto const& text : texts)
            result.push_back(const_cast<char*>(text.c_str()));
        result.push_back(nullptr);
        return result;
    }

}

ChildProcess::ChildProcess(std::vector<std::string> const& argv, std::vector<std::string> const& environment,
    std::filesystem::path const& error_output, std::filesystem::path const& standard_output)
{
    auto arguments = pointers(argv);
    auto variables = pointers(environment);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // An empty path leaves the descriptor inherited; otherwise the child opens the file truncated,
    // with mode 0644.
    auto const redirect = [&](int descriptor, std::filesystem::path const& file) {
        if (!file.empty())
            ::posix_spawn_file_actions_addopen(&actions, descriptor, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    };
    redirect(STDERR_FILENO, error_output);
    redirect(STDOUT_FILENO, standard_output);
    // posix_spawn does not search PATH, so argv[0] must be a path to the program. On failure the
    // pid is -1 and started() is false.
    if (::posix_spawn(&m_pid, arguments[0], &actions, nullptr, arguments.data(), variables.data()) != 0)
        m_pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    if (m_pid <= 0 || m_reaped)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    auto const end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t const done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_reaped = true;
            // A child killed by a signal gives 128 plus the signal number, so SIGKILL gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<pid_t> own_children()
{
    std::vector<pid_t> found;
    // Linux lists each thread's children in that thread's own task folder, so every thread is
    // read.
    for (auto const& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::istringstream children(file_text(task.path() / "children"));
        for (pid_t pid = 0; children >> pid;)
            found.push_back(pid);
    }
    return found;
}

}
