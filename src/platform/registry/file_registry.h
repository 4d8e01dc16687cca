#pragma once

#include "platform/files/files.h"
#include "platform/registry/registry.h"

#include <filesystem>
#include <optional>

namespace kavrion::registry {

// The registry kept in files, written through `files`: one file per hive in `folder`, replaced
// atomically by each change, and changes made one at a time across processes under a lock file
// beside them. Values under the per-user Run key are also mirrored as desktop autostart entries in
// `autostart_folder`, so that what would start with the user's session on Windows starts with it
// here.
class FileRegistry final : public Registry {
public:
    FileRegistry(
        files::Files& files, std::filesystem::path folder, std::optional<std::filesystem::path> autostart_folder);

    Status create_key(Hive hive, std::string_view path) override;
    ValueRead query_value(Hive hive, std::string_view path, std::string_view name) override;
    Status set_value(Hive hive, std::string_view path, std::string_view name, RawValue const& value) override;
    Status delete_value(Hive hive, std::string_view path, std::string_view name) override;
    Status delete_key_tree(Hive hive, std::string_view path) override;

private:
    std::filesystem::path hive_file(Hive hive) const;
    template<typename Change>
    Status change(Hive hive, std::string_view path, std::optional<std::string_view> name, Change const& change);

    files::Files& m_files;
    std::filesystem::path m_folder;
    std::optional<std::filesystem::path> m_autostart_folder;
};

}
