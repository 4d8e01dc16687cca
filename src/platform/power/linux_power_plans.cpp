/*
 * Serves the plans from power-profiles-daemon when the connector yields one, mapping its three
 * profile names to three known plan GUIDs; otherwise it serves them from the stored plan file in
 * the registry folder. The mains line always comes from the supplies folder. daemon() keeps the
 * first connection result it stores, a null one included, for the rest of the object's life. Every
 * plan call asks it first.
 */
#include "platform/power/linux_power_plans.h"

#include "platform/power/guid_text.h"
#include "platform/power/known_plans.h"
#include "platform/power/mains.h"
#include "platform/power/plan_file.h"

#include <array>
#include <utility>

namespace kavrion::power {

namespace {

    struct ProfilePlan {
        std::string_view profile;
        std::string_view plan;
    };

    // Each profile pairs with one known plan. A profile outside this table makes active_plan give
    // none, and a plan outside it makes set_active_plan fail.
    constexpr std::array<ProfilePlan, 3> profile_plans { {
        { "power-saver", power_saver_plan },
        { "balanced", balanced_plan },
        { "performance", high_performance_plan },
    } };

    std::optional<Guid> plan_of_profile(std::string_view profile)
    {
        for (auto const& entry : profile_plans) {
            if (entry.profile == profile)
                return guid_from_text(entry.plan);
        }
        return std::nullopt;
    }

    // Each table text is parsed again on every call, and a plan matches only on full Guid
    // equality.
    std::optional<std::string_view> profile_of_plan(Guid const& plan)
    {
        for (auto const& entry : profile_plans) {
            if (guid_from_text(entry.plan) == plan)
                return entry.profile;
        }
        return std::nullopt;
    }

}

LinuxPowerPlans::LinuxPowerPlans(files::Files& files, ProfileDaemonConnector connect,
    std::optional<std::filesystem::path> registry_folder, std::filesystem::path supplies_folder)
    : m_files(files)
    , m_connect(std::move(connect))
    , m_registry_folder(std::move(registry_folder))
    , m_supplies_folder(std::move(supplies_folder))
{
}

std::shared_ptr<ProfileDaemon> LinuxPowerPlans::daemon()
{
    {
        std::lock_guard lock(m_mutex);
        // The optional tells "not yet asked" apart from "asked, no daemon", so a null result is
        // kept and the connector is not asked again.
        if (m_daemon)
            return *m_daemon;
    }
    // The connector runs without the lock, so a slow bus does not hold up other callers. A missing
    // connector counts as no daemon.
    auto connected = m_connect ? m_connect() : nullptr;
    std::lock_guard lock(m_mutex);
    if (!m_daemon) // a call that connected at the same time may have kept its own first
        m_daemon = std::move(connected);
    return *m_daemon;
}

std::optional<Guid> LinuxPowerPlans::active_plan()
{
    if (auto const profiles = daemon()) {
        auto const profile = profiles->active_profile();
        return profile ? plan_of_profile(*profile) : std::nullopt;
    }
    if (!m_registry_folder)
        return std::nullopt;
    auto const stored = load_stored_plans(m_files, *m_registry_folder);
    return stored ? guid_from_text(stored->active) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> LinuxPowerPlans::plan_name(Guid const& plan)
{
    // With a daemon no name is read, since profiles carry none; without a registry folder there is
    // no file to read.
    if (daemon() || !m_registry_folder)
        return std::nullopt;
    auto const stored = load_stored_plans(m_files, *m_registry_folder);
    if (!stored)
        return std::nullopt;
    for (auto const& entry : stored->plans) {
        if (guid_from_text(entry.id) == plan)
            return plan_name_buffer(entry.name);
    }
    return std::nullopt;
}

bool LinuxPowerPlans::set_active_plan(Guid const& plan)
{
    if (auto const profiles = daemon()) {
        auto const profile = profile_of_plan(plan);
        return profile && profiles->set_active_profile(*profile);
    }
    // Without a daemon the change goes through the plan file, which needs a registry folder and
    // must list the plan.
    return m_registry_folder && store_active_plan(m_files, *m_registry_folder, plan);
}

std::optional<std::uint8_t> LinuxPowerPlans::ac_line_status()
{
    return read_ac_line_status(m_files, m_supplies_folder);
}

}
