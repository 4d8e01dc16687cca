#include "platform/hotkeys/x11_keys.h"

#include <X11/keysym.h>
#include <array>
#include <memory>
#include <utility>

namespace kavrion::hotkeys {

namespace {

    constexpr std::array<std::pair<Key, KeySym>, 1> key_symbols { { { Key::Space, XK_space } } };

    constexpr std::array<std::pair<Modifier, std::uint16_t>, 4> modifier_bits { {
        { shift, ShiftMask },
        { control, ControlMask },
        { alt, Mod1Mask },
        { super, Mod4Mask },
    } };

    struct ModifierMapFree {
        void operator()(XModifierKeymap* map) const { XFreeModifiermap(map); }
    };

}

std::map<Key, std::uint8_t> keyboard_keycodes(Display* display)
{
    std::map<Key, std::uint8_t> codes;
    for (auto const& [key, symbol] : key_symbols) {
        if (KeyCode const code = XKeysymToKeycode(display, symbol); code != 0)
            codes.emplace(key, code);
    }
    return codes;
}

std::uint16_t x11_modifiers(Modifiers modifiers)
{
    std::uint16_t bits = 0;
    for (auto const& [modifier, bit] : modifier_bits) {
        if (modifiers & modifier)
            bits |= bit;
    }
    return bits;
}

std::uint16_t num_lock_mask(Display* display)
{
    std::unique_ptr<XModifierKeymap, ModifierMapFree> map(XGetModifierMapping(display));
    KeyCode const num_lock = XKeysymToKeycode(display, XK_Num_Lock);
    if (!map || num_lock == 0)
        return 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int slot = 0; slot < map->max_keypermod; ++slot) {
            if (map->modifiermap[modifier * map->max_keypermod + slot] == num_lock)
                return static_cast<std::uint16_t>(1 << modifier);
        }
    }
    return 0;
}

}
