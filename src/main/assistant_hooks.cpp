#include "main/assistant_hooks.h"

namespace kavrion {

// The public lineup data, the offline store, the lineup card and the smoke-test self-check join
// here as their modules land.
mini::AssistantHooks assistant_hooks() { return {}; }

}
