#pragma once

// The client's part of an update on Linux: it checks that the verified package is an executable for
// this machine, writes it as "update.exe" into a new private folder under the temporary folder,
// reads it back to prove that nothing changed it, starts it from that very file in a session of its
// own and returns without waiting; the client then quits. Replacing the files of the folder given
// with "/D=" and restarting the client ("/R") is the installer's job. This project ships no Linux
// installer: a release provides one, signed like any package.

#include "platform/update_launcher/private_update_folder.h"
#include "platform/update_launcher/update_launcher.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace kavrion::update_launcher {

inline constexpr std::size_t read_back_block = 64 * 1024;

// What a launch takes from the system, replaceable in tests.
struct LaunchSources {
    // The running program's file.
    std::function<Result<std::filesystem::path>()> executable = running_executable;
    RandomSource random = system_random;
    // Called with the installer's path after it was written and before it is read back.
    std::function<void(std::filesystem::path const&)> before_read_back;

    static Result<std::filesystem::path> running_executable();
};

// The installer is started with "/P", "/R", "/UPDATE" and "/D=" + the running program's folder (one
// argument, spaces and all), in that folder, with its standard streams on /dev/null. On failure the
// installer and its folder are removed; after a start both stay for the installer.
Result<void> launch_update_installer(std::span<std::uint8_t const> package, LaunchSources const& sources = {});

class LinuxUpdateLauncher final : public UpdateLauncher {
public:
    explicit LinuxUpdateLauncher(LaunchSources sources = {})
        : m_sources(std::move(sources))
    {
    }
    Result<void> launch(std::span<std::uint8_t const> package) override
    {
        return launch_update_installer(package, m_sources);
    }

private:
    LaunchSources m_sources;
};

}
