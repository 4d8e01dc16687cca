#pragma once

#include "common/result.h"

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

// Physical keys that shortcuts use.
enum class Key : std::uint8_t { Space };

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
