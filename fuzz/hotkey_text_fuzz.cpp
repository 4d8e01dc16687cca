// Hotkey texts from the settings file and the pages: whatever the text, a shortcut read from it
// reads the same in another letter case, and, when it has modifiers, with blanks around each "+".
#include "platform/hotkeys/hotkey_text.h"
#include "round_trip.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string const input(reinterpret_cast<char const*>(data), size);
    auto const shortcut = hotkeys::parse_hotkey(input);
    if (!shortcut)
        return 0;
    std::string upper = input;
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (hotkeys::parse_hotkey(upper) != shortcut)
        fuzz::fault("another letter case reads differently", input);
    if (input.find('+') == std::string::npos)
        return 0;
    std::string spaced;
    for (char const c : input)
        spaced += c == '+' ? std::string(" + ") : std::string(1, c);
    if (hotkeys::parse_hotkey(spaced) != shortcut)
        fuzz::fault("blanks around the plus signs read differently", input);
    return 0;
}
