#pragma once

#include "platform/shell/app.h"

namespace kavrion::testing {

// A set-up step that creates one window, as the program's own set-up does.
inline shell::SetupStep create_window(shell::WindowConfig config)
{
    return [config = std::move(config)](shell::App& app) { return app.runtime().create_window(config); };
}

}
