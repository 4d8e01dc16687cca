#pragma once

#include "common/result.h"

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

// Writes the settings and the ball's saved position to "mini-settings.json". The settings file
// lands with the assistant's settings; until then nothing is kept between runs and this succeeds.
Result<void> save_mini_settings(shell::App& app);

}
