/*
 * Keeps the quick-open shortcut's registration in step with the user's preference, and handles
 * every global-shortcut event. set_quick_open_shortcut registers or releases only when the current
 * registration differs from the wanted one, and reports the state it ends in with a reason text
 * when it could not reach the wanted one. on_global_shortcut hands each event to the assistant,
 * then on a press of the quick-open shortcut reads quick_open_enabled from DesktopState and shows
 * the main window with the quick-open reason.
 */
#include "desktop/quick_open.h"

#include "desktop/desktop_hooks.h"
#include "desktop/desktop_state.h"
#include "desktop/main_window.h"
#include "platform/shell/app.h"

namespace kavrion {

ShortcutOutcome set_quick_open_shortcut(hotkeys::GlobalShortcuts& shortcuts, bool enabled)
{
    bool const registered = shortcuts.is_registered(quick_open_shortcut);
    // Already as wanted: nothing is registered or released, and no error is given.
    if (enabled == registered)
        return { registered, std::nullopt };
    if (enabled) {
        if (shortcuts.register_shortcut(quick_open_shortcut))
            return { true, std::nullopt };
        return { false, std::string(shortcut_occupied_text) };
    }
    if (shortcuts.unregister_shortcut(quick_open_shortcut))
        return { false, std::nullopt };
    return { true, std::string(shortcut_stuck_text) };
}

// The preference decides, not the registration: a shortcut that could not be released while the
// preference is off does nothing.
void on_global_shortcut(shell::App& app, hotkeys::Shortcut const& shortcut, hotkeys::KeyState state)
{
    bool const pressed = state == hotkeys::KeyState::Pressed;
    pass_shortcut_to_assistant(app, shortcut, pressed);
    if (!pressed || shortcut != quick_open_shortcut)
        return;
    auto const desktop = app.state<DesktopState>();
    if (!desktop)
        return;
    bool wanted = false;
    {
        // A status that cannot be locked drops the press silently.
        auto status = desktop->status.lock();
        if (!status)
            return;
        wanted = (*status)->quick_open_enabled;
    }
    if (wanted)
        show_main_window(app, quick_open_reason);
}

}
