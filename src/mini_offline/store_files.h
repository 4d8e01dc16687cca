#pragma once

#include "common/files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kavrion::mini_offline {

enum class EntryKind : std::uint8_t {
    Missing, // nothing at the path
    File, // a regular file
    Folder, // a folder, never a link to one
    Other, // a link, a device, a pipe or a socket
    Unreadable, // the metadata could not be read for another reason than absence
};

struct EntryStatus {
    EntryKind kind = EntryKind::Unreadable;
    std::uint64_t size = 0; // of a file

    // Something is at the path, and its metadata could be read.
    bool exists() const { return kind != EntryKind::Missing && kind != EntryKind::Unreadable; }
};

// The store's file work, in one place so that tests can make any step fail or stop the process
// there. Nothing here follows a link at the path it is given: a link is looked at, moved and removed
// as a link, and a link or a folder where a file belongs is refused.
class StoreFiles {
public:
    virtual ~StoreFiles() = default;

    virtual EntryStatus status(std::filesystem::path const& path) = 0;
    // The names in a folder; none when it cannot be listed. An item that cannot be read is left out.
    virtual std::optional<std::vector<std::string>> list(std::filesystem::path const& folder) = 0;
    virtual FileRead read(std::filesystem::path const& path, std::size_t max_bytes) = 0;
    // Writes a ".tmp" sibling, flushes it and moves it over the file.
    virtual std::optional<ReplaceFailure> replace(std::filesystem::path const& path, std::string_view bytes) = 0;
    // Creates or truncates a file, writes all of bytes and flushes them.
    virtual std::error_code write(std::filesystem::path const& path, std::string_view bytes) = 0;
    virtual std::error_code rename(std::filesystem::path const& from, std::filesystem::path const& to) = 0;
    // Removes a file, a link or a folder with everything in it; nothing at the path is no failure.
    virtual std::error_code remove_tree(std::filesystem::path const& path) = 0;
    // Creates the folder and any missing parents.
    virtual std::error_code make_folders(std::filesystem::path const& path) = 0;
};

class LinuxStoreFiles final : public StoreFiles {
public:
    EntryStatus status(std::filesystem::path const& path) override;
    std::optional<std::vector<std::string>> list(std::filesystem::path const& folder) override;
    FileRead read(std::filesystem::path const& path, std::size_t max_bytes) override;
    std::optional<ReplaceFailure> replace(std::filesystem::path const& path, std::string_view bytes) override;
    std::error_code write(std::filesystem::path const& path, std::string_view bytes) override;
    std::error_code rename(std::filesystem::path const& from, std::filesystem::path const& to) override;
    std::error_code remove_tree(std::filesystem::path const& path) override;
    std::error_code make_folders(std::filesystem::path const& path) override;
};

}
