// gtest comes before the X headers, whose macros would change its names.
#include <gtest/gtest.h>

#include "platform/hotkeys/hotkey_text.h"
#include "platform/hotkeys/x11_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>


using namespace kavrion;
using namespace kavrion::hotkeys;

// The grammar is any number of modifiers, each followed by a plus, then exactly one key, with
// names matched without regard to case. A repeated modifier merges. CommandOrControl and CmdOrCtrl
// mean control, Cmd means super, and Option means alt. Blanks and tabs are allowed only around a
// plus sign. Function keys run from F1 to F24 without leading zeros, and numpad digits from Num0
// to Num9.
TEST(HotkeyText, ReadsModifiersAndOneKeyByTheGrammar)
{
    struct Case {
        char const* text;
        std::optional<Shortcut> expected;
    };
    // Wrapping each result in an optional lets the cases compare directly with what parse_hotkey
    // returns.
    auto const shortcut = [](Modifiers modifiers, Key key) { return std::optional(make_shortcut(modifiers, key)); };
    Case const cases[] = {
        { "Alt+Z", shortcut(alt, Key::Z) },
        { "alt + ctrl + space", shortcut(alt | control, Key::Space) },
        { "Ctrl+Alt+Space", shortcut(alt | control, Key::Space) },
        { "CommandOrControl+K", shortcut(control, Key::K) },
        { "CmdOrCtrl+Shift+KeyK", shortcut(control | shift, Key::K) },
        { "Option+Cmd+Digit7", shortcut(alt | super, Key::Digit7) },
        { "Super+Z", shortcut(super, Key::Z) },
        { "Alt+Alt+Z", shortcut(alt, Key::Z) },
        { "Shift+F9", shortcut(shift, Key::F9) },
        { "Ctrl+F24", shortcut(control, Key::F24) },
        { "Alt+NumPlus", shortcut(alt, Key::NumpadAdd) },
        { "Alt+Num0", shortcut(alt, Key::Numpad0) },
        { "Alt+MediaTrackPrevious", shortcut(alt, Key::MediaTrackPrev) },
        { "Ctrl+`", shortcut(control, Key::Backquote) },
        { "Ctrl+PauseBreak", shortcut(control, Key::Pause) },
        { "Alt+left", shortcut(alt, Key::ArrowLeft) },
        { "\tAlt\t+\tZ\t", shortcut(alt, Key::Z) },
        { "F9", shortcut(0, Key::F9) },
        { "z", shortcut(0, Key::Z) },
        { " F9", std::nullopt }, // a bare key is taken as it stands
        { "Z+Alt", std::nullopt },
        { "Alt+Z+X", std::nullopt },
        { "Win+Z", std::nullopt },
        { "Meta+Z", std::nullopt },
        { "Alt+", std::nullopt },
        { "+", std::nullopt },
        { "+Z", std::nullopt },
        { "Alt++Z", std::nullopt },
        { "Alt+ +Z", std::nullopt },
        { "Alt+Shift", std::nullopt },
        { "Alt", std::nullopt },
        { "", std::nullopt },
        { "Alt+F25", std::nullopt },
        { "Alt+F0", std::nullopt },
        { "Alt+F01", std::nullopt },
        { "Alt+Num10", std::nullopt },
        { "Alt+KeyZZ", std::nullopt },
        { "Alt+Ｚ", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_hotkey(c.text), c.expected);
    }
}

// The listed cases check the symbols that differ from the key names, such as PageUp to XK_Prior.
TEST(HotkeyKeys, EveryKeyHasItsXSymbol)
{
    struct Case {
        Key key;
        KeySym symbol;
    };
    Case const cases[] = {
        { Key::A, XK_a },
        { Key::Z, XK_z },
        { Key::Digit9, XK_9 },
        { Key::ArrowLeft, XK_Left },
        { Key::PageUp, XK_Prior },
        { Key::PageDown, XK_Next },
        { Key::Numpad0, XK_KP_0 },
        { Key::Numpad9, XK_KP_9 },
        { Key::NumpadAdd, XK_KP_Add },
        { Key::Backquote, XK_grave },
        { Key::PrintScreen, XK_Print },
        { Key::F1, XK_F1 },
        { Key::F24, XK_F24 },
        { Key::MediaTrackPrev, XF86XK_AudioPrev },
        { Key::AudioVolumeUp, XF86XK_AudioRaiseVolume },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(key_symbol(c.key), c.symbol);
    }
    // This walks every index below key_count as a Key, so it relies on the enumerators running
    // from zero to key_count minus one.
    for (std::size_t index = 0; index < key_count; ++index)
        EXPECT_NE(key_symbol(static_cast<Key>(index)), static_cast<KeySym>(NoSymbol)) << index;
    // Modifiers combine bit by bit: super becomes Mod4Mask and alt becomes Mod1Mask.
    EXPECT_EQ(x11_modifiers(super | alt), Mod4Mask | Mod1Mask);
}
