#pragma once

// The store's real file work with faults put in where a test says: failed renames one after
// another, a failed index replace, unreadable metadata for chosen paths, and a hook before every
// change (the crash helper stops the process there).

#include "mini_offline/store_files.h"

#include <deque>
#include <functional>
#include <set>

namespace kavrion::testing {

class ScriptedFiles final : public mini_offline::StoreFiles {
public:
    std::deque<std::error_code> rename_failures; // one taken by each rename, in order; an empty one passes
    std::optional<ReplaceStep> replace_failure;
    std::set<std::filesystem::path> unreadable; // their metadata cannot be read
    std::function<void()> before_change; // before every rename, replace, write, removal and folder creation
    std::vector<std::string> renames; // "<from name> -> <to name>" of every rename tried
    int replaces = 0; // replaces tried

    mini_offline::EntryStatus status(std::filesystem::path const& path) override
    {
        if (unreadable.contains(path))
            return { mini_offline::EntryKind::Unreadable, 0 };
        return m_files.status(path);
    }
    std::optional<std::vector<std::string>> list(std::filesystem::path const& folder) override
    {
        return m_files.list(folder);
    }
    FileRead read(std::filesystem::path const& path, std::size_t max_bytes) override
    {
        return m_files.read(path, max_bytes);
    }
    std::optional<ReplaceFailure> replace(std::filesystem::path const& path, std::string_view bytes) override
    {
        changing();
        ++replaces;
        if (replace_failure)
            return ReplaceFailure { *replace_failure, std::make_error_code(std::errc::io_error) };
        return m_files.replace(path, bytes);
    }
    std::error_code write(std::filesystem::path const& path, std::string_view bytes) override
    {
        changing();
        return m_files.write(path, bytes);
    }
    std::error_code rename(std::filesystem::path const& from, std::filesystem::path const& to) override
    {
        changing();
        renames.push_back(from.filename().string() + " -> " + to.filename().string());
        if (!rename_failures.empty()) {
            auto const error = rename_failures.front();
            rename_failures.pop_front();
            if (error)
                return error;
        }
        return m_files.rename(from, to);
    }
    std::error_code remove_tree(std::filesystem::path const& path) override
    {
        changing();
        return m_files.remove_tree(path);
    }
    std::error_code make_folders(std::filesystem::path const& path) override
    {
        changing();
        return m_files.make_folders(path);
    }

private:
    void changing()
    {
        if (before_change)
            before_change();
    }

    mini_offline::LinuxStoreFiles m_files;
};

}
