#pragma once

// The mains line from the kernel's power supplies, as Windows would report it.

#include "platform/files/files.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace kavrion::power {

// The attribute texts of one supply in /sys/class/power_supply, as read (a trailing line break
// included); an attribute that could not be read is empty.
struct PowerSupply {
    std::string type;
    std::string online;
    std::string status;
};

// An online mains or USB supply: online; such supplies, none online: on battery. With batteries
// alone: on battery while one discharges, online while one charges or is full, else unknown. No
// supply at all is a machine on mains.
std::uint8_t ac_line_status_of(std::span<PowerSupply const> supplies);

// Reads every supply in the folder; none when the folder is there but cannot be listed.
std::optional<std::uint8_t> read_ac_line_status(files::Files& files, std::filesystem::path const& supplies_folder);

}
