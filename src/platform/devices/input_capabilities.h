#pragma once

// The event bitmaps of an input device ("capabilities/key", "capabilities/rel") and what they say
// about the device.

#include <optional>
#include <string_view>
#include <vector>

namespace kavrion::devices {

// One bitmap as the kernel prints it: words of its own long type in hexadecimal, separated by
// single spaces, the most significant first, with a line end.
class CapabilityBits {
public:
    // Nothing for text in another form or with more words than any event type has.
    static std::optional<CapabilityBits> parse(std::string_view text);

    bool has(unsigned bit) const;

private:
    std::vector<unsigned long> m_words; // the least significant first
};

// Moves along two axes and has a left button.
bool is_mouse_capable(CapabilityBits const& keys, CapabilityBits const& relative_axes);
// Has every letter key.
bool is_keyboard_capable(CapabilityBits const& keys);

}
