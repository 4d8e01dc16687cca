/*
 * Forwards media and assistant-shortcut events to the application's managed DesktopHooks through
 * shell::call_hook, which takes the hook as a member pointer followed by its arguments.
 */
#include "desktop/desktop_hooks.h"

#include "platform/shell/app_hooks.h"

namespace kavrion {

void pause_all_workspace_media(shell::App& app) { shell::call_hook(app, &DesktopHooks::pause_all_workspace_media); }

void resume_workspace_media(shell::App& app) { shell::call_hook(app, &DesktopHooks::resume_workspace_media); }

void pass_shortcut_to_assistant(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed)
{
    shell::call_hook(app, &DesktopHooks::on_mini_shortcut, shortcut, pressed);
}

}
