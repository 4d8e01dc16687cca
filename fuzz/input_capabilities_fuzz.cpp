// Reads arbitrary text as an input device's event bitmap ("capabilities/key" and "capabilities/rel").
// A bitmap read from text says the same with a line end added, and knows no bit beyond its words.
#include "platform/devices/input_capabilities.h"
#include "round_trip.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string const text(reinterpret_cast<char const*>(data), size);
    auto const bits = devices::CapabilityBits::parse(text);
    if (!bits)
        return 0;
    auto const with_line_end = devices::CapabilityBits::parse(text.ends_with('\n') ? text : text + "\n");
    if (!with_line_end)
        fuzz::fault("a line end made a bitmap unreadable", text);
    auto const words = static_cast<unsigned>(std::count(text.begin(), text.end(), ' ') + 1);
    for (unsigned bit = 0; bit < (words + 1) * sizeof(unsigned long) * CHAR_BIT; ++bit) {
        if (bits->has(bit) != with_line_end->has(bit))
            fuzz::fault("a line end changed a bit", text);
        if (bit >= words * sizeof(unsigned long) * CHAR_BIT && bits->has(bit))
            fuzz::fault("a bit beyond the words", text);
    }
    (void)devices::is_keyboard_capable(*bits);
    (void)devices::is_mouse_capable(*bits, *bits);
    return 0;
}
