#include "platform/opener/detached_process.h"

#include "common/spawn_settings.h"

#include <cerrno>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kavrion::opener {

std::optional<std::future<int>> start_detached(std::string const& program, std::vector<std::string> arguments)
{
    auto argv = spawn_arguments(arguments);
    SpawnSettings settings(ChildSession::Own);
    posix_spawn_file_actions_addclosefrom_np(&settings.actions, 3);
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ) != 0)
        return std::nullopt;
    std::promise<int> ended;
    auto status = ended.get_future();
    // The one thread that is left to outlive its starter: the program it waits for (a browser, a
    // settings panel) may run longer than the client, and the client must not wait for it to end.
    // It only waits for the child and sets the promise, whose state the future shares: it touches no
    // library that keeps state for the exit (OpenSSL, libcurl) and has no exit handler of its own.
    std::thread([child, ended = std::move(ended)]() mutable {
        int wait_status = 0;
        while (waitpid(child, &wait_status, 0) < 0) {
            if (errno != EINTR) {
                ended.set_value(-1);
                return;
            }
        }
        ended.set_value(wait_status);
    }).detach();
    return status;
}

}
