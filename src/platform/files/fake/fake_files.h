#pragma once

// For tests: the machine's own files, with failures put in where a test plans them and a hook
// before every change (a crash test stops the process there).

#include "platform/files/linux_files.h"

#include <functional>
#include <limits>
#include <map>
#include <mutex>

namespace kavrion::files {

enum class FileCall : std::uint8_t {
    Status, // fails as unreadable metadata
    List, // fails as a folder that cannot be listed
    ResolveFolder, // fails as a path that leads to no folder
    Read, // fails as a read that failed after the open
    CreateNew,
    GiveMode, // fails as a mode that cannot be given to the file create_new has just made
    OpenTruncated,
    WriteFlushed, // its path is the one the file was opened with
    Rename,
    RenameUnreplacing,
    Link,
    FlushFolder,
    RemoveFile,
    RemoveTree,
    MakeFolders,
};

inline constexpr int every_call = std::numeric_limits<int>::max();

// Of the calls of one kind (only those on `path` when it is given; a rename or a link is on both
// of its paths), counted from when the fault is planned: the nth fails, and the `times - 1` after it.
struct FileFault {
    FileCall call;
    std::optional<std::filesystem::path> path;
    int nth = 1;
    int times = 1;
    std::error_code error = std::make_error_code(std::errc::io_error);
};

// Told the call about to change the files and its path (a rename's or a link's first one).
using ChangeHook = std::function<void(FileCall call, std::filesystem::path const& path)>;

class FakeFiles final : public Files {
public:
    void plan(FileFault fault);
    void clear_faults();
    // Runs before every call that changes the files: creating, writing, renaming, linking, removing
    // and making folders.
    void before_change(ChangeHook hook);
    // The calls of a kind made so far, only those on `path` when it is given.
    int calls(FileCall call, std::optional<std::filesystem::path> const& path = std::nullopt) const;
    void forget_calls();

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
    std::error_code remove_tree(std::filesystem::path const& path) override;
    std::error_code make_folders(std::filesystem::path const& path) override;

private:
    struct Planned {
        FileFault fault;
        int seen = 0;
    };
    struct Call {
        FileCall call;
        std::filesystem::path path;
        std::filesystem::path other;
    };

    // Records the call and answers the planned failure it meets, if any.
    std::optional<std::error_code> take(
        FileCall call, std::filesystem::path const& path, std::filesystem::path const& other = {});
    std::optional<std::error_code> change(
        FileCall call, std::filesystem::path const& path, std::filesystem::path const& other = {});
    OpenedFile opened(OpenedFile file, std::filesystem::path const& path);

    mutable std::mutex m_mutex;
    std::vector<Planned> m_faults;
    std::vector<Call> m_calls;
    std::map<int, std::filesystem::path> m_open; // the path of each file opened and not yet written
    ChangeHook m_before_change;
    LinuxFiles m_files;
};

}
