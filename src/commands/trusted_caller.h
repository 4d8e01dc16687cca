#pragma once

#include "common/caller_texts.h"
#include "common/result.h"

namespace kavrion::shell {
class App;
struct CallOrigin;
}

namespace kavrion::commands {

// The caller check of the main window's commands: only the window "main" showing one of the
// application's own pages.
Result<void> require_trusted_caller(shell::App& app, shell::CallOrigin const& origin);

}
