#pragma once

// The running processes of the machine as the desktop preview needs them: a walk over them, each
// one's session, user and program file, a watch on whether one has ended, and one short-lived child
// whose standard output is polled.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::processes {

struct ProcessEntry {
    std::uint32_t id = 0;
    std::string name; // the program's short name, as the system keeps it (at most 15 bytes here)
};

// A process held open to ask whether it has ended.
class WatchedProcess {
public:
    virtual ~WatchedProcess() = default;
    virtual bool has_ended() = 0;
};

struct ChildState {
    bool ended = false;
    int exit_code = 0; // when ended; a child ended by a signal has none of 0
};

// A started child with a pipe on its standard output. Going away closes the pipe, then ends the
// child (SIGKILL) if it still runs and collects it.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;
    // Whether it has ended, without waiting; none when that cannot be told.
    virtual std::optional<ChildState> state() = 0;
    // Bytes waiting in the pipe; none when that cannot be told.
    virtual std::optional<std::size_t> available() = 0;
    // At most max_bytes of what waits; none on a read error, empty at the end of the output.
    virtual std::optional<std::string> read(std::size_t max_bytes) = 0;
};

enum class StartStatus : std::uint8_t { Started, Failed, NoPipe };

struct StartedChild {
    StartStatus status = StartStatus::Failed;
    std::unique_ptr<ChildProcess> child; // when Started
};

struct ImagePath {
    bool available = false; // false: unreadable, or the file is gone
    std::filesystem::path path;
};

class Processes {
public:
    virtual ~Processes() = default;

    // The session of this process; none when it cannot be read.
    virtual std::optional<std::uint32_t> own_session() = 0;
    // At most max_entries processes in the system's order; none when the list cannot be read.
    virtual std::optional<std::vector<ProcessEntry>> snapshot(std::size_t max_entries) = 0;
    virtual std::optional<std::uint32_t> session_of(std::uint32_t id) = 0;
    virtual std::uint32_t own_user() = 0;
    // The process's real user; none when it cannot be read.
    virtual std::optional<std::uint32_t> user_of(std::uint32_t id) = 0;
    // Null when the process cannot be opened.
    virtual std::unique_ptr<WatchedProcess> watch(std::uint32_t id) = 0;
    virtual ImagePath image_path(std::uint32_t id) = 0;
    // Starts the program with exactly these arguments in that folder, standard input and error on
    // the null device, standard output on a pipe; never through a shell.
    virtual StartedChild start(std::filesystem::path const& program, std::vector<std::string> const& arguments,
        std::filesystem::path const& folder)
        = 0;
};

}
