// Monitor descriptions as a display hands them over: a name is at most one descriptor's text and
// ends before the line feed.
#include "platform/displays/edid.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    auto const name = displays::edid_monitor_name({ data, size });
    if (name && (name->size() > 13 || name->find(u'\n') != std::u16string::npos))
        fuzz::fault("a name beyond its descriptor", std::string_view(reinterpret_cast<char const*>(data), size));
    return 0;
}
