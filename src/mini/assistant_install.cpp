/*
 * Adds the assistant to the application builder: the hooks become a managed state, the menu and
 * window event handlers are registered, and the assistant's set-up is added as a builder step.
 */
#include "mini/assistant_install.h"

#include "mini/assistant_menu.h"
#include "mini/window_events.h"
#include "platform/shell/app.h"

namespace kavrion::mini {

void install(shell::Builder& builder, AssistantHooks hooks, AssistantStart start)
{
    builder.manage(std::make_shared<AssistantHooks>(std::move(hooks)))
        .on_menu_event(on_mini_menu_event)
        .on_window_event(on_mini_window_event)
        .setup([start = std::move(start)](
                   shell::App& app) { return setup_mini_assistant(app, start.smoke_report, start.windows); });
}

}
