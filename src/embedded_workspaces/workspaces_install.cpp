/*
 * Always registers the training window state and its window-event handler; the EmbeddedState
 * registry is added only for Registry::Empty, so with Absent there is no registry.
 */
#include "embedded_workspaces/workspaces_install.h"

#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_window_state.h"
#include "platform/shell/app.h"

namespace kavrion::embedded_workspaces {

void install(shell::Builder& builder, Registry registry)
{
    builder.manage(std::make_shared<TrainingWindowState>()).on_window_event(on_training_window_event);
    if (registry == Registry::Empty)
        builder.manage(std::make_shared<EmbeddedState>());
}

}
