#pragma once

#include "common/result.h"

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

// The client's autostart entry in the registry the application manages; without one the entry
// can be neither read nor changed.
Result<bool> read_mini_autostart(shell::App& app);
Result<void> write_mini_autostart(shell::App& app, bool enabled);

}
