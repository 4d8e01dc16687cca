/*
 * Derives a Windows-style mains line status from the kernel's power supply entries.
 * read_ac_line_status reads the type, online and status attributes of every entry in the supplies
 * folder. ac_line_status_of then decides from them, looking at mains and USB supplies first and
 * battery states after.
 */
#include "platform/power/mains.h"

#include "platform/power/power_plans.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kavrion::power {

namespace {

    // A sysfs attribute file reports a size of one page whatever it holds.
    constexpr std::size_t max_attribute_bytes = 4096;

    std::string_view trimmed(std::string_view text)
    {
        // Attribute texts end in a line break; it and any trailing spaces are dropped before
        // comparing.
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.remove_suffix(1);
        return text;
    }

    bool is_line_supply(PowerSupply const& supply)
    {
        auto const type = trimmed(supply.type);
        return type == "Mains" || type == "USB";
    }

    bool has_status(std::span<PowerSupply const> supplies, std::string_view status)
    {
        return std::ranges::any_of(supplies, [&](PowerSupply const& supply) {
            return trimmed(supply.type) == "Battery" && trimmed(supply.status) == status;
        });
    }

    std::string attribute(files::Files& files, std::filesystem::path const& supply, char const* name)
    {
        auto read = files.read(supply / name, max_attribute_bytes, files::FileLinks::Refuse);
        // An unreadable attribute becomes empty, which matches no type or state, so it counts
        // toward nothing.
        return read.ok() ? std::move(read.bytes) : std::string();
    }

}

std::uint8_t ac_line_status_of(std::span<PowerSupply const> supplies)
{
    bool any_line = false;
    for (auto const& supply : supplies) {
        if (!is_line_supply(supply))
            continue;
        // One online line supply settles it; the rest need not be looked at.
        if (trimmed(supply.online) == "1")
            return ac_online;
        any_line = true;
    }
    // Checked before Charging, so when one battery discharges and another charges, the machine
    // counts as on battery.
    if (any_line || has_status(supplies, "Discharging"))
        return ac_offline;
    if (has_status(supplies, "Charging") || has_status(supplies, "Full"))
        return ac_online;
    bool const any_battery
        = std::ranges::any_of(supplies, [](PowerSupply const& supply) { return trimmed(supply.type) == "Battery"; });
    // Batteries with no telling state give unknown. No batteries and no line supplies, as with an
    // empty list, give online.
    return any_battery ? ac_unknown : ac_online;
}

std::optional<std::uint8_t> read_ac_line_status(files::Files& files, std::filesystem::path const& supplies_folder)
{
    auto const folder = files.status(supplies_folder);
    // A missing folder is taken as a machine with no supplies, so the answer is online.
    if (folder.kind == files::EntryKind::Missing)
        return ac_line_status_of({});
    auto const names = files.list(supplies_folder);
    if (!names)
        return std::nullopt;
    std::vector<PowerSupply> supplies;
    for (auto const& name : *names) {
        auto const supply = supplies_folder / name;
        supplies.push_back({ attribute(files, supply, "type"), attribute(files, supply, "online"),
            attribute(files, supply, "status") });
    }
    return ac_line_status_of(supplies);
}

}
