#pragma once

#include "platform/displays/displays.h"
#include "platform/shell/runtime.h"

#include <memory>

namespace kavrion::shell {

// The displays as GDK reports its monitors (through XRandR), read on the runtime's main thread.
std::shared_ptr<displays::Displays> make_gdk_displays(Runtime& runtime);

}
