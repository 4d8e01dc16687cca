#pragma once

#include "platform/hotkeys/global_shortcuts.h"

#include <X11/Xlib.h>
#include <cstdint>
#include <map>

namespace kavrion::hotkeys {

// The X symbol a key carries on a keyboard.
KeySym key_symbol(Key key);

// The X key codes of the keys that shortcuts use, on the connected keyboard; a key without one is
// left out.
std::map<Key, std::uint8_t> keyboard_keycodes(Display* display);

// A shortcut's modifiers as X modifier bits (Alt is Mod1, Super is Mod4).
std::uint16_t x11_modifiers(Modifiers modifiers);

// The modifier bit that Num Lock sets on this keyboard; 0 when none does.
std::uint16_t num_lock_mask(Display* display);

}
