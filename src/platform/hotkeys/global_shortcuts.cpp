/*
 * Defines the shortcuts interface's virtual destructor outside the header.
 */
#include "platform/hotkeys/global_shortcuts.h"

namespace kavrion::hotkeys {

GlobalShortcuts::~GlobalShortcuts() = default;

}
