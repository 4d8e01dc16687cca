#pragma once

#include "platform/wallpaper/desktop_background.h"

#include <memory>

namespace kavrion::shell {

// GNOME's "org.gnome.desktop.background" "picture-uri" through GSettings; looked up in the
// installed schemas first, since GSettings ends the program for a schema that is not there. Any
// thread.
std::shared_ptr<wallpaper::DesktopBackground> gnome_desktop_background();

}
