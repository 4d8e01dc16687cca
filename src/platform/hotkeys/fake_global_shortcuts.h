#pragma once

// Global shortcuts for tests: registrations are kept in a list, combinations can be marked as held
// by another program, unregistering can be made to fail (for all or some), and the test presses
// and releases.

#include "platform/hotkeys/global_shortcuts.h"

#include <algorithm>
#include <vector>

namespace kavrion::hotkeys {

class FakeGlobalShortcuts final : public GlobalShortcuts {
public:
    explicit FakeGlobalShortcuts(ShortcutHandler handler)
        : m_handler(std::move(handler))
    {
    }

    bool is_registered(Shortcut const& shortcut) override { return std::ranges::count(registered, shortcut) > 0; }

    Result<void> register_shortcut(Shortcut const& shortcut) override
    {
        if (std::ranges::count(held_elsewhere, shortcut) > 0)
            return Error("held by another program");
        if (!is_registered(shortcut))
            registered.push_back(shortcut);
        return {};
    }

    Result<void> unregister_shortcut(Shortcut const& shortcut) override
    {
        if (fail_unregister || std::ranges::count(stuck, shortcut) > 0)
            return Error("cannot be released");
        std::erase(registered, shortcut);
        return {};
    }

    // As the system would deliver them: the test calls these on the main thread.
    void press(Shortcut const& shortcut) { m_handler(shortcut, KeyState::Pressed); }
    void release(Shortcut const& shortcut) { m_handler(shortcut, KeyState::Released); }

    std::vector<Shortcut> registered;
    std::vector<Shortcut> held_elsewhere;
    bool fail_unregister = false;
    std::vector<Shortcut> stuck; // these alone cannot be released

private:
    ShortcutHandler m_handler;
};

}
