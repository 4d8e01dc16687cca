#pragma once

#include "platform/files/files.h"
#include "platform/registry/registry.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kavrion::registry {

// The per-user key whose values Windows runs when the user signs in.
inline constexpr std::string_view run_key_path = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool is_run_key(std::string_view path);

// The file name of the autostart entry that stands for the Run value `name`: one file per value
// name as the registry compares names, made of nothing a file name cannot hold.
std::string autostart_entry_name(std::string_view name);

// Brings the autostart entry of one Run value in line with the value: written for a string value
// that holds a command line, removed otherwise, through `files`. False when it cannot be.
bool mirror_run_value(
    files::Files& files, std::filesystem::path const& folder, std::string_view name, ValueRead const& value);

}
