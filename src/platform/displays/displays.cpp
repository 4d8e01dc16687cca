#include "platform/displays/displays.h"

namespace kavrion::displays {

// Defines the interface's virtual destructor out of line.
Displays::~Displays() = default;

}
