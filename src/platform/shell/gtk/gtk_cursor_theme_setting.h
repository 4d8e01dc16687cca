#pragma once

#include "platform/pointer_theme/pointer_theme.h"

#include <memory>

namespace kavrion::shell {

// The desktop's "cursor-theme" in GSettings ("org.gnome.desktop.interface"), which the settings
// daemon also hands running GTK programs: null when that schema is not installed. Needs no GTK
// runtime; any thread.
std::shared_ptr<pointer_theme::CursorThemeSetting> connect_cursor_theme_setting();

}
