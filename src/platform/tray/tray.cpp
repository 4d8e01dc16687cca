/*
 * Gives the abstract Tray its destructor out of line.
 */
#include "platform/tray/tray.h"

namespace kavrion::tray {

Tray::~Tray() = default;

}
