#include "platform/opener/xdg_url_opener.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kavrion::opener {

namespace {

    constexpr char const* opener_program = "xdg-open";

    // posix_spawn's attributes and file actions, released however the spawn ends.
    struct SpawnSettings {
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_t actions;

        SpawnSettings()
        {
            posix_spawnattr_init(&attributes);
            posix_spawn_file_actions_init(&actions);
            // The browser that xdg-open may start outlives us: it gets its own session, signals as
            // a fresh process has them, and none of our descriptors (the single-instance socket
            // among them) beyond the standard three.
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

    void reap(pid_t child)
    {
        std::thread([child] {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
        }).detach();
    }

}

bool XdgUrlOpener::open(std::string const& url)
{
    SpawnSettings settings;
    std::string program(opener_program);
    std::string argument(url);
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, opener_program, &settings.actions, &settings.attributes, argv, environ) != 0)
        return false;
    reap(child);
    return true;
}

}
