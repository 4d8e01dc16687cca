#pragma once

namespace kavrion {

namespace shell {
    class App;
}

// Fills in the slots through which the desktop integration, the login session, the theme and language
// commands, the assistant and the offline store call the modules built on them, and manages them as
// the application's states.
void manage_module_hooks(shell::App& app);

}
