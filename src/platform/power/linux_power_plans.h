#pragma once

#include "platform/files/files.h"
#include "platform/power/power_plans.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::power {

// power-profiles-daemon as the plans need it: the active profile's name, and a change of it.
class ProfileDaemon {
public:
    virtual ~ProfileDaemon() = default;
    virtual std::optional<std::string> active_profile() = 0;
    virtual bool set_active_profile(std::string_view profile) = 0;
};

// The daemon on the system bus; null where the bus has none.
using ProfileDaemonConnector = std::function<std::shared_ptr<ProfileDaemon>()>;

inline constexpr char const* power_supplies_folder = "/sys/class/power_supply";

// The machine's plans: power-profiles-daemon's profiles where the system bus has the daemon (it
// names no plan, so a name is never read), else the plan file in the emulated registry's folder;
// the mains line from the kernel's power supplies. Whether the daemon is there is asked once, on
// the first call that needs a plan.
class LinuxPowerPlans final : public PowerPlans {
public:
    LinuxPowerPlans(files::Files& files, ProfileDaemonConnector connect,
        std::optional<std::filesystem::path> registry_folder, std::filesystem::path supplies_folder);

    std::optional<Guid> active_plan() override;
    std::optional<std::vector<std::uint8_t>> plan_name(Guid const& plan) override;
    bool set_active_plan(Guid const& plan) override;
    std::optional<std::uint8_t> ac_line_status() override;

private:
    std::shared_ptr<ProfileDaemon> daemon();

    files::Files& m_files;
    ProfileDaemonConnector m_connect;
    std::optional<std::filesystem::path> m_registry_folder; // none: no plan file
    std::filesystem::path m_supplies_folder;
    std::mutex m_mutex; // held only to read or keep the connection, never while connecting
    std::optional<std::shared_ptr<ProfileDaemon>> m_daemon; // decided once; null inside: no daemon
};

}
