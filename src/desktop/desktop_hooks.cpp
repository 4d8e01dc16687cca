#include "desktop/desktop_hooks.h"

#include "platform/shell/app.h"

namespace kavrion {

namespace {

    template<typename Hook, typename... Arguments>
    void call(shell::App& app, Hook DesktopHooks::*hook, Arguments&&... arguments)
    {
        auto const hooks = app.state<DesktopHooks>();
        if (hooks && (*hooks).*hook)
            ((*hooks).*hook)(app, std::forward<Arguments>(arguments)...);
    }

}

void pause_all_workspace_media(shell::App& app) { call(app, &DesktopHooks::pause_all_workspace_media); }

void resume_workspace_media(shell::App& app) { call(app, &DesktopHooks::resume_workspace_media); }

void pass_shortcut_to_assistant(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed)
{
    call(app, &DesktopHooks::on_mini_shortcut, shortcut, pressed);
}

}
