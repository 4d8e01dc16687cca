/*
 * Starts a program with posix_spawn, wiring its standard descriptors and folder as file actions,
 * and returns a guard that owns the process id and the read end of its output pipe. The guard
 * polls the child without blocking. Its destructor reaps the child.
 */
#include "platform/processes/spawned_child.h"

#include "common/spawn_settings.h"
#include "common/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

// This is passed as the child's environment, so the child inherits this process's variables.
extern char** environ;

namespace kavrion::processes {

namespace {

    constexpr char const* null_device = "/dev/null";
    // What a child ended by a signal counts as: never 0.
    constexpr int signal_exit_base = 128;

    // Owns the child from its start: the pipe is closed first, then a child still running is killed,
    // and every child is collected.
    class ChildProcessGuard final : public ChildProcess {
    public:
        ChildProcessGuard(pid_t id, UniqueFd output)
            : m_id(id)
            , m_output(std::move(output))
        {
        }
        ~ChildProcessGuard() override
        {
            m_output.reset();
            if (m_ended)
                return;
            // A result of zero means the child still runs and must be killed. A collected child
            // returns its id and a failed call returns -1, and neither is killed. The wait after
            // SIGKILL retries only on EINTR.
            if (::waitpid(m_id, nullptr, WNOHANG) == 0) {
                ::kill(m_id, SIGKILL);
                while (::waitpid(m_id, nullptr, 0) < 0 && errno == EINTR) { }
            }
        }
        ChildProcessGuard(ChildProcessGuard const&) = delete;
        ChildProcessGuard& operator=(ChildProcessGuard const&) = delete;

        std::optional<ChildState> state() override
        {
            if (m_ended)
                return ChildState { true, m_exit_code };
            int status = 0;
            pid_t const waited = ::waitpid(m_id, &status, WNOHANG);
            if (waited == 0)
                return ChildState {};
            if (waited != m_id)
                return std::nullopt;
            m_ended = true;
            // The result is cached because a second waitpid on a collected child fails. Example:
            // SIGKILL (9) gives exit code 137.
            m_exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : signal_exit_base + WTERMSIG(status);
            return ChildState { true, m_exit_code };
        }

        std::optional<std::size_t> available() override
        {
            int count = 0;
            if (::ioctl(m_output.get(), FIONREAD, &count) != 0 || count < 0)
                return std::nullopt;
            return static_cast<std::size_t>(count);
        }

        std::optional<std::string> read(std::size_t max_bytes) override
        {
            std::string bytes(max_bytes, '\0');
            for (;;) {
                // On the non-blocking read end, an empty pipe whose writer is still open makes
                // read return -1 with EAGAIN, which gives none. A result of 0 means every writer
                // has closed, which gives an empty string.
                ssize_t const count = ::read(m_output.get(), bytes.data(), bytes.size());
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0)
                    return std::nullopt;
                bytes.resize(static_cast<std::size_t>(count));
                return bytes;
            }
        }

    private:
        pid_t m_id;
        UniqueFd m_output;
        bool m_ended = false;
        int m_exit_code = 0;
    };

}

StartedChild spawn_with_output_pipe(std::filesystem::path const& program, std::vector<std::string> const& arguments,
    std::filesystem::path const& folder)
{
    int ends[2] = { -1, -1 };
    // Close-on-exec keeps both original ends out of the exec'd program. The dup2 action gives the
    // child a copy on descriptor 1 without that flag.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return { StartStatus::NoPipe, nullptr };
    UniqueFd read_end(ends[0]);
    UniqueFd write_end(ends[1]);
    // Only our read end is non-blocking, so the child's writes still block when the pipe is full.
    if (::fcntl(read_end.get(), F_SETFL, O_NONBLOCK) != 0)
        return { StartStatus::NoPipe, nullptr };

    std::string program_text = program.string();
    // The same path text is both argv[0] and the file executed. posix_spawn, unlike posix_spawnp,
    // does no search.
    std::vector<std::string> words { program_text };
    words.insert(words.end(), arguments.begin(), arguments.end());
    auto argv = spawn_arguments(words);

    SpawnSettings settings(ChildSession::Same);
    posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, null_device, O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&settings.actions, write_end.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&settings.actions, STDERR_FILENO, null_device, O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&settings.actions, folder.c_str());
    // File actions run in order, so this runs after the dup2. Descriptor 1 survives, while the
    // pipe's original ends and everything else above 2 are closed.
    posix_spawn_file_actions_addclosefrom_np(&settings.actions, STDERR_FILENO + 1);
    pid_t id = 0;
    if (::posix_spawn(&id, program_text.c_str(), &settings.actions, &settings.attributes, argv.data(), environ) != 0)
        return { StartStatus::Failed, nullptr };
    // Returning drops write_end and closes our copy of the write side. Without that, a read would
    // never see end of output.
    return { StartStatus::Started, std::make_unique<ChildProcessGuard>(id, std::move(read_end)) };
}

}
