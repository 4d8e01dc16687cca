#pragma once

// Sound and video of the workspace views stop while nobody can see them and come back with them.

#include "common/result.h"

#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

// Hides one workspace view with its media paused, ending the training presentation first when it
// is the training view. Only a failure to hide is reported.
Result<void> pause_and_hide_workspace_view(shell::App& app, std::string_view label);

// The main window went out of sight (hidden to the tray, minimised, sized to nothing): marks it
// hidden and pauses the media of the visible views, which stay shown.
void pause_all_workspace_media(shell::App& app);

// The main window is seen again: clears the mark and resumes the visible views; a visible view whose
// login is no longer current is hidden with its media paused instead, and keeps its visible mark.
void resume_workspace_media(shell::App& app);

}
