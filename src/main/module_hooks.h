#pragma once

#include "desktop/desktop_hooks.h"
#include "language/language_hooks.h"
#include "mini/assistant_hooks.h"
#include "mini_offline/offline_hooks.h"
#include "native_api/session_hooks.h"

namespace kavrion {

// The slots through which the desktop integration, the login session, the theme and language
// commands, the assistant and the offline store call the modules built on them, filled in with those
// modules' functions.
DesktopHooks desktop_hooks();
native_api::SessionHooks session_hooks();
language::LanguageHooks language_hooks();
mini::AssistantHooks assistant_hooks();
mini_offline::OfflineHooks offline_hooks();

}
