#pragma once

#include "platform/hotkeys/global_shortcuts.h"

namespace kavrion::hotkeys {

// Shortcuts grabbed on the X root window over a connection of their own, read on a thread of
// their own and handed to the main thread with `post`. Fails when no X display can be opened.
Result<std::unique_ptr<GlobalShortcuts>> install_x11_shortcuts(ShortcutHandler handler, PostToMain post);

}
