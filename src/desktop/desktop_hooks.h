#pragma once

#include "platform/hotkeys/global_shortcuts.h"

#include <functional>

namespace kavrion {

namespace shell {
    class App;
}

// What the desktop integration calls in the modules above it: the workspaces' media and the
// assistant's shortcuts. The set-up step fills them in as those modules join; a hook left empty,
// or an application without this state, does nothing.
struct DesktopHooks {
    std::function<void(shell::App&)> pause_all_workspace_media;
    std::function<void(shell::App&)> resume_workspace_media;
    std::function<void(shell::App&, hotkeys::Shortcut const&, bool pressed)> on_mini_shortcut;
};

void pause_all_workspace_media(shell::App& app);
void resume_workspace_media(shell::App& app);
void pass_shortcut_to_assistant(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed);

}
