#pragma once

#include "mini/assistant_hooks.h"

namespace kavrion {

// The assistant's pieces in the modules built on it, handed to its set-up.
mini::AssistantHooks assistant_hooks();

}
