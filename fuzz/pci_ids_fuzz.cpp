// Device lists in the pci.ids form, asked for the ids in the first four bytes: a description always
// names a vendor and a device, and never runs past a line.
#include "platform/displays/pci_ids.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    if (size < 4)
        return 0;
    auto const vendor = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    auto const device = static_cast<std::uint16_t>(data[2] << 8 | data[3]);
    std::string_view const list(reinterpret_cast<char const*>(data) + 4, size - 4);
    auto const description = displays::pci_device_description(list, vendor, device);
    if (description.find(' ') == std::string::npos || description.find('\n') != std::string::npos)
        fuzz::fault("a description that is not one line of two parts", description);
    return 0;
}
