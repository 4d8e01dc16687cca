#pragma once

#include "platform/files/files.h"
#include "platform/protect/data_protection.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace kavrion::protect {

inline constexpr std::string_view user_key_file_name = "user-data-protection-v1.key";

// Authenticated encryption under a random 32-byte key of the user's own, kept in folder (0600)
// through `files`, made at the first protect. Without a folder nothing can be sealed or opened.
std::unique_ptr<DataProtection> user_data_protection(
    std::shared_ptr<files::Files> files, std::optional<std::filesystem::path> folder);

}
