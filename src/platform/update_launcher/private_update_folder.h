#pragma once

#include "common/result.h"
#include "common/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace kavrion::update_launcher {

inline constexpr std::string_view installer_name = "update.exe";
inline constexpr std::string_view folder_prefix = "kavrion-client-update-";
inline constexpr std::size_t folder_random_bytes = 16;
// Names tried before giving up on a temporary folder that keeps answering that each exists.
inline constexpr std::size_t folder_name_attempts = 32;

// Fills the bytes; false when the source cannot.
using RandomSource = std::function<bool(std::span<std::uint8_t> bytes)>;

bool system_random(std::span<std::uint8_t> bytes);

// A failing system call's own text.
Error system_failure(int error_number);

// A folder of the update made for one launch, open, and only the user (and root) may enter it. Unless
// kept, the installer in it and then the folder are removed when it goes; a failure there is ignored.
class PrivateUpdateFolder {
public:
    // A new folder "kavrion-client-update-" + 32 lower-case hex digits directly in parent.
    static Result<PrivateUpdateFolder> create(std::filesystem::path const& parent, RandomSource const& random);

    PrivateUpdateFolder(PrivateUpdateFolder&& other) noexcept;
    PrivateUpdateFolder& operator=(PrivateUpdateFolder&&) = delete;
    PrivateUpdateFolder(PrivateUpdateFolder const&) = delete;
    PrivateUpdateFolder& operator=(PrivateUpdateFolder const&) = delete;
    ~PrivateUpdateFolder();

    int descriptor() const { return m_folder.get(); }
    std::filesystem::path const& path() const { return m_path; }
    void keep() { m_keep = true; }

private:
    PrivateUpdateFolder(UniqueFd folder, std::filesystem::path path);

    UniqueFd m_folder;
    std::filesystem::path m_path;
    bool m_keep = false;
};

}
