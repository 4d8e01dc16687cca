#pragma once

#include "desktop/desktop_hooks.h"
#include "desktop/desktop_integration.h"

#include <functional>

namespace kavrion::shell {
class Builder;
}

namespace kavrion {

// The main window's state and its window events in every mode. With a platform (outside smoke-test
// mode) also a set-up step that integrates the main window with the desktop on the facilities the
// platform makes once the application exists and the application's files; without those the set-up
// fails.
struct DesktopInstall {
    DesktopHooks hooks;
    std::function<DesktopPlatform(shell::App&)> platform;
};

void install_desktop(shell::Builder& builder, DesktopInstall install);

}
