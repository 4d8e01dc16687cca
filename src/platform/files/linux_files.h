/*
 * Declares the Linux implementation of the Files interface, with every method overridden and
 * defined through system calls. The class is final, so these are the last overrides.
 */
#pragma once

#include "platform/files/files.h"

namespace kavrion::files {

class LinuxFiles final : public Files {
public:
    EntryStatus status(std::filesystem::path const& path) override;
    std::optional<std::vector<std::string>> list(std::filesystem::path const& folder) override;
    std::optional<std::filesystem::path> resolved_folder(std::filesystem::path const& path) override;
    FileRead read(std::filesystem::path const& path, std::size_t max_bytes, FileLinks links) override;
    OpenedFile create_new(std::filesystem::path const& path, mode_t mode) override;
    OpenedFile open_truncated(std::filesystem::path const& path, mode_t mode) override;
    std::error_code write_flushed(UniqueFd file, std::string_view bytes) override;
    std::error_code rename(std::filesystem::path const& from, std::filesystem::path const& to) override;
    std::error_code rename_unreplacing(std::filesystem::path const& from, std::filesystem::path const& to) override;
    std::error_code link(std::filesystem::path const& from, std::filesystem::path const& to) override;
    std::error_code flush_folder(std::filesystem::path const& folder) override;
    std::error_code remove_file(std::filesystem::path const& path) override;
    /* Removes the last path part and everything below it, opening its parent without following a
       link; a missing entry or parent is no failure. */
    std::error_code remove_tree(std::filesystem::path const& path) override;
    std::error_code make_folders(std::filesystem::path const& path) override;
};

}
