#pragma once

#include "platform/processes/processes.h"

namespace kavrion::processes {

// The processes of /proc: numeric entries in the kernel's order, the name from "comm", the session
// from "sessionid", the real user from "status", the program from the "exe" link; a watch is a
// pidfd (readable once the process has ended); the child is started with posix_spawn.
class LinuxProcesses final : public Processes {
public:
    std::optional<std::uint32_t> own_session() override;
    std::optional<std::vector<ProcessEntry>> snapshot(std::size_t max_entries) override;
    std::optional<std::uint32_t> session_of(std::uint32_t id) override;
    std::uint32_t own_user() override;
    std::optional<std::uint32_t> user_of(std::uint32_t id) override;
    std::unique_ptr<WatchedProcess> watch(std::uint32_t id) override;
    ImagePath image_path(std::uint32_t id) override;
    StartedChild start(std::filesystem::path const& program, std::vector<std::string> const& arguments,
        std::filesystem::path const& folder) override;
};

}
