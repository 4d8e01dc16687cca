/*
 * Packs launch arguments as NUL-ended strings for the running instance and splits them back.
 */
#include "platform/shell/instance_message.h"

namespace kavrion::shell {

std::string encode_instance_message(std::vector<std::string> const& arguments)
{
    std::string message;
    for (auto const& argument : arguments) {
        // The +1 counts the NUL; once one argument would pass the bound, it and every later one
        // are dropped.
        if (message.size() + argument.size() + 1 > max_instance_message_bytes)
            break;
        message += argument;
        message += '\0';
    }
    return message;
}

std::vector<std::string> decode_instance_message(std::string_view message)
{
    std::vector<std::string> arguments;
    for (std::size_t end; (end = message.find('\0')) != std::string_view::npos; message.remove_prefix(end + 1))
        arguments.emplace_back(message.substr(0, end));
    return arguments;
}

}
