/*
 * Translates Key and Modifiers into X terms: key_symbol gives a keysym, keyboard_keycodes looks
 * each key's keysym up on the connected keyboard, x11_modifiers gives the core modifier bits and
 * num_lock_mask finds which modifier bit Num Lock sets. Keysyms come from the consecutive runs
 * first, then from the flat table.
 */
#include "platform/hotkeys/x11_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace kavrion::hotkeys {

namespace {

    // The keys outside the numbered runs.
    constexpr auto key_symbols = std::to_array<std::pair<Key, KeySym>>({
        { Key::Space, XK_space },
        { Key::Backquote, XK_grave },
        { Key::Backslash, XK_backslash },
        { Key::BracketLeft, XK_bracketleft },
        { Key::BracketRight, XK_bracketright },
        { Key::Comma, XK_comma },
        { Key::Equal, XK_equal },
        { Key::Minus, XK_minus },
        { Key::Period, XK_period },
        { Key::Quote, XK_apostrophe },
        { Key::Semicolon, XK_semicolon },
        { Key::Slash, XK_slash },
        { Key::Backspace, XK_BackSpace },
        { Key::CapsLock, XK_Caps_Lock },
        { Key::Enter, XK_Return },
        { Key::Tab, XK_Tab },
        { Key::Delete, XK_Delete },
        { Key::End, XK_End },
        { Key::Home, XK_Home },
        { Key::Insert, XK_Insert },
        { Key::PageDown, XK_Next },
        { Key::PageUp, XK_Prior },
        { Key::PrintScreen, XK_Print },
        { Key::ScrollLock, XK_Scroll_Lock },
        { Key::Pause, XK_Pause },
        { Key::Escape, XK_Escape },
        { Key::ArrowUp, XK_Up },
        { Key::ArrowDown, XK_Down },
        { Key::ArrowLeft, XK_Left },
        { Key::ArrowRight, XK_Right },
        { Key::NumLock, XK_Num_Lock },
        { Key::NumpadAdd, XK_KP_Add },
        { Key::NumpadDecimal, XK_KP_Decimal },
        { Key::NumpadDivide, XK_KP_Divide },
        { Key::NumpadEnter, XK_KP_Enter },
        { Key::NumpadEqual, XK_KP_Equal },
        { Key::NumpadMultiply, XK_KP_Multiply },
        { Key::NumpadSubtract, XK_KP_Subtract },
        { Key::AudioVolumeUp, XF86XK_AudioRaiseVolume },
        { Key::AudioVolumeDown, XF86XK_AudioLowerVolume },
        { Key::AudioVolumeMute, XF86XK_AudioMute },
        { Key::MediaPlay, XF86XK_AudioPlay },
        { Key::MediaPause, XF86XK_AudioPause },
        { Key::MediaPlayPause, XF86XK_AudioPlay }, // X has one symbol for play and play/pause
        { Key::MediaStop, XF86XK_AudioStop },
        { Key::MediaTrackNext, XF86XK_AudioNext },
        { Key::MediaTrackPrev, XF86XK_AudioPrev },
    });

    // Runs whose symbols follow each other as the keys do.
    struct SymbolRun {
        Key first;
        Key last;
        // Both the Key values from first to last and their keysyms must be consecutive: F5 is
        // XK_F1 + 4.
        KeySym first_symbol;
    };

    constexpr auto symbol_runs = std::to_array<SymbolRun>({
        { Key::A, Key::Z, XK_a },
        { Key::Digit0, Key::Digit9, XK_0 },
        { Key::F1, Key::F24, XK_F1 },
        { Key::Numpad0, Key::Numpad9, XK_KP_0 },
    });

    // Alt and Super are fixed to Mod1 and Mod4 here, not read from the keyboard's modifier map.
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

KeySym key_symbol(Key key)
{
    for (auto const& run : symbol_runs) {
        if (key >= run.first && key <= run.last)
            return run.first_symbol + (static_cast<KeySym>(key) - static_cast<KeySym>(run.first));
    }
    auto const found = std::ranges::find(key_symbols, key, &std::pair<Key, KeySym>::first);
    // A key found in neither place gives NoSymbol.
    return found == key_symbols.end() ? NoSymbol : found->second;
}

std::map<Key, std::uint8_t> keyboard_keycodes(Display* display)
{
    std::map<Key, std::uint8_t> codes;
    // Walks every Key from 0 to key_count - 1 by casting the index. A keysym the keyboard lacks
    // gives code 0 and is left out; MediaPlay and MediaPlayPause share a keysym and so get the
    // same code.
    for (std::size_t index = 0; index < key_count; ++index) {
        auto const key = static_cast<Key>(index);
        if (KeyCode const code = XKeysymToKeycode(display, key_symbol(key)); code != 0)
            codes.emplace(key, code);
    }
    return codes;
}

std::uint16_t x11_modifiers(Modifiers modifiers)
{
    std::uint16_t bits = 0;
    // Example: shift and alt give ShiftMask | Mod1Mask, that is 1 | 8 = 9; bits not listed in
    // modifier_bits are dropped.
    for (auto const& [modifier, bit] : modifier_bits) {
        if (modifiers & modifier)
            bits |= bit;
    }
    return bits;
}

std::uint16_t num_lock_mask(Display* display)
{
    // Owned by the unique_ptr, so XFreeModifiermap runs on every return below.
    std::unique_ptr<XModifierKeymap, ModifierMapFree> map(XGetModifierMapping(display));
    KeyCode const num_lock = XKeysymToKeycode(display, XK_Num_Lock);
    if (!map || num_lock == 0)
        return 0;
    // The map has eight rows of max_keypermod keycodes, row i standing for bit 1 << i; the first
    // row holding Num Lock's keycode wins, row 4 (Mod2) giving 16.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int slot = 0; slot < map->max_keypermod; ++slot) {
            if (map->modifiermap[modifier * map->max_keypermod + slot] == num_lock)
                return static_cast<std::uint16_t>(1 << modifier);
        }
    }
    return 0;
}

}
