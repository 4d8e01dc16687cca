/*
 * Tests CapabilityBits::parse on bitmap text made of space-separated lowercase hex words, first
 * word most significant. Also tests the keyboard and mouse checks built on the parsed key and axis
 * bitmaps.
 */
#include "platform/devices/input_capabilities.h"

#include <gtest/gtest.h>

using namespace kavrion::devices;

TEST(InputCapabilities, ClassesInputDevicesByTheirEventBitmaps)
{
    struct Case {
        char const* name;
        char const* keys;
        char const* axes;
        bool keyboard;
        bool mouse;
    };
    // "a letter missing" differs from "only the letters" in one bit, which is enough to lose the
    // keyboard result. "axes but no left button" differs from the mouse case only in the lowest of
    // its three button bits.
    Case const cases[] = {
        { "USB mouse: three buttons, two axes and a wheel", "70000 0 0 0 0\n", "103\n", false, true },
        { "full keyboard", "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe\n", "0\n", true, false },
        { "only the letters", "7f07fc3ff0000\n", "0\n", true, false },
        { "a letter missing", "7b07fc3ff0000\n", "0\n", false, false },
        { "power button", "10000000000000 0\n", "0\n", false, false },
        { "touchpad: buttons, no relative axes", "70000 0 0 0 0\n", "0\n", false, false },
        { "buttons and one axis", "70000 0 0 0 0\n", "1\n", false, false },
        { "axes but no left button", "60000 0 0 0 0\n", "3\n", false, false },
        { "keyboard with a pointing stick", "70000 0 0 0 7f07fc3ff0000\n", "3\n", true, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const keys = CapabilityBits::parse(c.keys);
        auto const axes = CapabilityBits::parse(c.axes);
        ASSERT_TRUE(keys && axes);
        EXPECT_EQ(is_keyboard_capable(*keys), c.keyboard);
        EXPECT_EQ(is_mouse_capable(*keys, *axes), c.mouse);
    }
}

TEST(InputCapabilities, RefusesTextOfAnotherForm)
{
    std::string const thirteen_words = "1 0 0 0 0 0 0 0 0 0 0 0 0";
    // Refused: empty text, a lone or doubled newline, non-hex or uppercase digits, a sign or 0x
    // prefix, doubled, leading or trailing spaces, seventeen digits in one word, and thirteen
    // words.
    char const* const texts[] = { "", "\n", "xyz", "1  2", "1 ", " 1", "FF", "-1", "0x1", "1\n\n", "11111111111111111",
        thirteen_words.c_str() };
    for (auto const* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CapabilityBits::parse(text));
    }
    // Twelve 64-bit words: the last word's 1 is bit 0, and the first word's top bit is 12 × 64 − 1
    // = 767, the highest bit a bitmap holds.
    auto const twelve = CapabilityBits::parse("8000000000000000 0 0 0 0 0 0 0 0 0 0 1");
    ASSERT_TRUE(twelve);
    EXPECT_TRUE(twelve->has(0));
    EXPECT_TRUE(twelve->has(767));
    EXPECT_FALSE(twelve->has(766));
    EXPECT_FALSE(twelve->has(768));
}
