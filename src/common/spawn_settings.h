#pragma once

#include <csignal>
#include <spawn.h>
#include <string>
#include <vector>

namespace kavrion {

// Whether a spawned child leaves the caller's session: a detached program does, a helper whose end
// the caller awaits does not.
enum class ChildSession : bool { Same, Own };

// posix_spawn's attributes and file actions, released however the spawn ends. The child starts with
// no signal blocked and default signal handling; callers add the file actions they need.
struct SpawnSettings {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;

    explicit SpawnSettings(ChildSession session)
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (session == ChildSession::Own)
            flags |= POSIX_SPAWN_SETSID;
        posix_spawnattr_setflags(&attributes, flags);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(SpawnSettings const&) = delete;
    SpawnSettings& operator=(SpawnSettings const&) = delete;
};

// The argv array posix_spawn takes: pointers into words, which must outlive it, and a final null.
inline std::vector<char*> spawn_arguments(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

}
