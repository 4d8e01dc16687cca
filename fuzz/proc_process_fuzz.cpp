// A process's "sessionid" and "status" texts from /proc; the first byte picks which. Whatever the
// text, a session read back as decimal is the text without its line end.
#include "platform/processes/proc_files.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    if (size == 0)
        return 0;
    std::string_view const text(reinterpret_cast<char const*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        auto const session = processes::parse_session_id(text);
        std::string_view line = text;
        if (line.ends_with('\n'))
            line.remove_suffix(1);
        if (session && std::to_string(*session) != line)
            fuzz::fault("a session that is not the text", text);
    } else {
        (void)processes::parse_real_user(text);
    }
    return 0;
}
