#pragma once

#include "common/result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace kavrion::hotkeys {

// Modifier bits of a shortcut.
enum Modifier : std::uint8_t {
    shift = 1,
    control = 2,
    alt = 4,
    super = 8,
};
using Modifiers = std::uint8_t;

// Physical keys that shortcuts use; hotkey texts name them (hotkey_text.h).
enum class Key : std::uint8_t {
    Space,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Backquote,
    Backslash,
    BracketLeft,
    BracketRight,
    Comma,
    Equal,
    Minus,
    Period,
    Quote,
    Semicolon,
    Slash,
    Backspace,
    CapsLock,
    Enter,
    Tab,
    Delete,
    End,
    Home,
    Insert,
    PageDown,
    PageUp,
    PrintScreen,
    ScrollLock,
    Pause,
    Escape,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    F16,
    F17,
    F18,
    F19,
    F20,
    F21,
    F22,
    F23,
    F24,
    NumLock,
    Numpad0,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    NumpadAdd,
    NumpadDecimal,
    NumpadDivide,
    NumpadEnter,
    NumpadEqual,
    NumpadMultiply,
    NumpadSubtract,
    AudioVolumeUp,
    AudioVolumeDown,
    AudioVolumeMute,
    MediaPlay,
    MediaPause,
    MediaPlayPause,
    MediaStop,
    MediaTrackNext,
    MediaTrackPrev,
};
inline constexpr auto key_count = static_cast<std::size_t>(Key::MediaTrackPrev) + 1;

// The key `offset` places after `first` in the enumeration, for the runs of letters, digits and
// numbered keys.
constexpr Key key_after(Key first, std::size_t offset)
{
    return static_cast<Key>(static_cast<std::size_t>(first) + offset);
}

// A system-wide shortcut: exactly these modifiers and this key. Two shortcuts are the same when
// their identifier, modifiers and key all agree.
struct Shortcut {
    std::uint32_t id = 0;
    Modifiers modifiers = 0;
    Key key = Key::Space;
    bool operator==(Shortcut const&) const = default;
};

constexpr Shortcut make_shortcut(Modifiers modifiers, Key key)
{
    return { static_cast<std::uint32_t>(modifiers) << 16 | static_cast<std::uint32_t>(key), modifiers, key };
}

enum class KeyState : std::uint8_t { Pressed, Released };

// Every press and release of a registered shortcut, on the main thread. A key held down gives one
// press, however long the keyboard repeats it.
using ShortcutHandler = std::function<void(Shortcut const&, KeyState)>;
// Hands work to the main thread; false when it never will run.
using PostToMain = std::function<bool(std::function<void()>)>;

// Shortcuts that act whichever program has the keyboard focus.
class GlobalShortcuts {
public:
    virtual ~GlobalShortcuts();

    virtual bool is_registered(Shortcut const& shortcut) = 0;
    // Fails when another program holds the combination, or the system refuses it.
    virtual Result<void> register_shortcut(Shortcut const& shortcut) = 0;
    virtual Result<void> unregister_shortcut(Shortcut const& shortcut) = 0;
};

using InstallShortcuts = std::function<Result<std::unique_ptr<GlobalShortcuts>>(ShortcutHandler handler)>;

}
