#pragma once

// The program's file work in one place: reads, the steps of writing a file whole, and the store's
// folder work. Nothing here follows a link at the path it is given unless the caller asks: a link
// is looked at, moved and removed as a link, and a link or a folder where a file belongs is refused.
// Every file is opened without waiting on a pipe or a device and kept only when it is a regular file.
// A link higher up in a path (a data folder the user moved to another disk) is the user's choice and
// is followed, but a folder that is listed or removed from is never reached through a link: a folder
// the user chose, which a link may lead to, is resolved first (resolved_folder).

#include "common/unique_fd.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace kavrion::files {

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
    bool owned_by_user = false; // it belongs to the user the process runs as
    std::chrono::system_clock::time_point modified {}; // when its contents (a link's own) last changed

    // Something is at the path, and its metadata could be read.
    bool exists() const { return kind != EntryKind::Missing && kind != EntryKind::Unreadable; }
};

enum class FileReadStatus : std::uint8_t {
    Ok,
    Missing, // nothing at the path
    NotRegularFile, // a folder, a link, a device, a pipe or a socket where a file is expected
    TooLarge, // more bytes than the caller's limit
    OpenFailed, // the file is there but could not be opened
    ReadFailed, // it was opened but reading it failed
};

struct FileRead {
    FileReadStatus status = FileReadStatus::OpenFailed;
    std::string bytes;

    bool ok() const { return status == FileReadStatus::Ok; }
};

// Whether an open goes through a link at the path to what it names.
enum class FileLinks : std::uint8_t { Refuse, Follow };

// Whose folder a file is written in. The program's own folders are never swept through a link; a
// folder of the user's (one they chose, or keep wherever they like) is swept wherever links lead.
enum class FolderOwner : std::uint8_t { Program, User };

// A file opened for writing, or why it could not be.
struct OpenedFile {
    UniqueFd file;
    std::error_code error;
};

class Files {
public:
    virtual ~Files() = default;

    virtual EntryStatus status(std::filesystem::path const& path) = 0;
    // The names in a folder; none when it cannot be listed or is itself a link.
    virtual std::optional<std::vector<std::string>> list(std::filesystem::path const& folder) = 0;
    // The folder the path leads to, every link on the way followed, as a path that holds no link;
    // none when it leads to no folder.
    virtual std::optional<std::filesystem::path> resolved_folder(std::filesystem::path const& path) = 0;
    // A whole regular file of at most max_bytes.
    virtual FileRead read(std::filesystem::path const& path, std::size_t max_bytes, FileLinks links) = 0;

    // Creates a regular file that must not exist yet (a link at the path counts), with exactly mode;
    // a failure leaves no file of its own.
    virtual OpenedFile create_new(std::filesystem::path const& path, mode_t mode) = 0;
    // Creates the file or empties it, never through a link.
    virtual OpenedFile open_truncated(std::filesystem::path const& path, mode_t mode) = 0;
    // Writes all of bytes, flushes them to the disk and closes the file.
    virtual std::error_code write_flushed(UniqueFd file, std::string_view bytes) = 0;
    virtual std::error_code rename(std::filesystem::path const& from, std::filesystem::path const& to) = 0;
    // Renames without replacing anything at `to` (a link counts): std::errc::file_exists then. A file
    // system that cannot rename that way refuses it (move_unreplacing puts a file in place on any).
    virtual std::error_code rename_unreplacing(std::filesystem::path const& from, std::filesystem::path const& to) = 0;
    // Gives the file `from` the second name `to`; fails when anything is at `to`.
    virtual std::error_code link(std::filesystem::path const& from, std::filesystem::path const& to) = 0;
    // Flushes a folder's entries to the disk, so that a rename or a link in it survives a power cut.
    virtual std::error_code flush_folder(std::filesystem::path const& folder) = 0;
    // Removes a file or a link, never what a link names; nothing at the path is no failure, a folder is one.
    virtual std::error_code remove_file(std::filesystem::path const& path) = 0;
    // Removes a file, a link or a folder with everything in it, below the path's folder opened
    // without following a link: a link there fails, and a link at the path or inside is removed
    // itself, never gone through. Nothing at the path is no failure.
    virtual std::error_code remove_tree(std::filesystem::path const& path) = 0;
    // Creates the folder and any missing parents, each readable by this user only; folders that
    // exist keep the mode they have.
    virtual std::error_code make_folders(std::filesystem::path const& path) = 0;
};

}
