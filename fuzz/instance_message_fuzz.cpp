// What a later launch sends the running instance, as the instance reads it: the arguments it finds
// are written again to the same message within the bound, and read back as themselves.
#include "platform/shell/instance_message.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

using namespace kavrion;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const message(reinterpret_cast<char const*>(data), size);
    auto const arguments = shell::decode_instance_message(message);
    auto const written = shell::encode_instance_message(arguments);
    if (written.size() > shell::max_instance_message_bytes)
        fuzz::fault("a message past its bound", written);
    auto const again = shell::decode_instance_message(written);
    if (again.size() > arguments.size() || !std::equal(again.begin(), again.end(), arguments.begin()))
        fuzz::fault("arguments that do not read back as themselves", written);
    if (size <= shell::max_instance_message_bytes && again != arguments)
        fuzz::fault("a message within its bound that loses arguments", message);
    return 0;
}
