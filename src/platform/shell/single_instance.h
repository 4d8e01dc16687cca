#pragma once

#include "common/result.h"
#include "common/unique_fd.h"
#include "platform/shell/instance_message.h"
#include "platform/shell/instance_place.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace kavrion::shell {

struct SingleInstanceSettings {
    std::optional<uid_t> user; // whose instance this is; the process's own user when empty
    std::chrono::milliseconds deadline { 1000 }; // for each step of one connection, on either side
    // The user's runtime folder (user_runtime_folder()), where the instance's socket is a file; the
    // abstract socket name when there is none.
    std::optional<std::filesystem::path> runtime_folder;
};

// One instance per user: the first process listens on a Unix socket named after the application and
// the user; a later one hands its arguments over and ends once the instance has acknowledged them.
// The socket is a file in the user's runtime folder where there is one (instance_place.h). An
// abstract name has no owner, so there each side checks the other's user: the listener hears only
// launches of its own user, and a launch speaks only to a listener of its own user. Every exchange
// has a deadline, so neither a stalled client nor a silent listener holds anybody up.
class SingleInstance {
public:
    using Receiver = std::function<void(std::vector<std::string> arguments)>;

    using Settings = SingleInstanceSettings;

    // Null when another instance of the user is running and took the arguments. Fails when that
    // instance does not acknowledge them in time, when another user holds the name, or when the
    // runtime folder is not the user's own. The receiver runs on a listening thread of its own.
    static Result<std::unique_ptr<SingleInstance>> claim(
        std::string const& name, std::vector<std::string> const& arguments, Receiver receiver, Settings settings = {});

    SingleInstance(SingleInstance const&) = delete;
    SingleInstance& operator=(SingleInstance const&) = delete;
    ~SingleInstance();

    static std::string socket_name(std::string const& name, uid_t user);

private:
    struct Connection;
    SingleInstance(InstanceListener listener, std::filesystem::path socket_file, UniqueFd stop_reader,
        UniqueFd stop_writer, Receiver receiver, uid_t user, std::chrono::milliseconds deadline);
    void serve();
    void accept_waiting(std::vector<Connection>& open);
    bool read_from(Connection& connection); // false once the connection is done with

    UniqueFd m_lock; // held while the instance runs, for a socket file
    UniqueFd m_socket;
    std::filesystem::path m_socket_file; // removed when the instance ends
    UniqueFd m_stop_reader; // a byte written to the writer ends the listening thread
    UniqueFd m_stop_writer;
    Receiver m_receiver;
    uid_t m_user;
    std::chrono::milliseconds m_deadline;
    std::thread m_thread;
};

}
