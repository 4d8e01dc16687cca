#pragma once

// What a folder holds, and entries made to look as a stopped writer left them.

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace kavrion::testing {

// A process id no process has: the kernel hands out ids below 2^22 at most.
inline constexpr pid_t gone_process = 4'194'304;

// Every name in the folder, hidden ones included, in byte order.
inline std::vector<std::string> names_in(std::filesystem::path const& folder)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Sets the entry's modification time (a link's own) that long into the past; true when it could.
inline bool make_older(std::filesystem::path const& path, std::chrono::seconds age)
{
    auto const then = std::chrono::system_clock::now() - age;
    auto const seconds = std::chrono::duration_cast<std::chrono::seconds>(then.time_since_epoch()).count();
    timespec const times[2] = { { 0, UTIME_OMIT }, { static_cast<time_t>(seconds), 0 } };
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}
