#pragma once

#include "common/result.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kavrion::shell {

// One instance per user: the first process listens on an abstract Unix socket named after the
// application and the user; a later one hands its arguments over and ends. Only processes of the
// same user are listened to.
class SingleInstance {
public:
    using Receiver = std::function<void(std::vector<std::string> arguments)>;

    // Null when another instance is running and took the arguments. The receiver runs on a
    // listening thread of its own.
    static Result<std::unique_ptr<SingleInstance>> claim(
        std::string const& name, std::vector<std::string> const& arguments, Receiver receiver);

    SingleInstance(int socket, Receiver receiver);
    SingleInstance(SingleInstance const&) = delete;
    SingleInstance& operator=(SingleInstance const&) = delete;
    ~SingleInstance();

    static std::string socket_name(std::string const& name);

private:
    void accept_loop();

    int m_socket = -1;
    Receiver m_receiver;
    std::thread m_thread;
};

}
