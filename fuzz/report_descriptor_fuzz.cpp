// Reads arbitrary bytes as a HID report descriptor, as a device may hand us any. The reading stops at
// the first Collection, so whatever follows one changes nothing.
#include "platform/devices/report_descriptor.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string const descriptor(reinterpret_cast<char const*>(data), size);
    auto const usage = devices::top_level_usage(descriptor);
    if (!usage || descriptor.size() + 2 > devices::longest_report_descriptor)
        return 0;
    if (devices::top_level_usage(descriptor + "\xA1\x01") != usage)
        fuzz::fault("bytes after the first collection changed its usage", descriptor);
    return 0;
}
