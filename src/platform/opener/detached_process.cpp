#include "platform/opener/detached_process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kavrion::opener {

namespace {

    // posix_spawn's attributes and file actions, released however the spawn ends.
    struct SpawnSettings {
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_t actions;

        SpawnSettings()
        {
            posix_spawnattr_init(&attributes);
            posix_spawn_file_actions_init(&actions);
            sigset_t none;
            sigemptyset(&none);
            sigset_t all;
            sigfillset(&all);
            posix_spawnattr_setsigmask(&attributes, &none);
            posix_spawnattr_setsigdefault(&attributes, &all);
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
            posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        }
        ~SpawnSettings()
        {
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attributes);
        }
        SpawnSettings(SpawnSettings const&) = delete;
        SpawnSettings& operator=(SpawnSettings const&) = delete;
    };

}

std::optional<std::future<int>> start_detached(std::string const& program, std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    SpawnSettings settings;
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ) != 0)
        return std::nullopt;
    std::promise<int> ended;
    auto status = ended.get_future();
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
