#pragma once

#include "mini_offline/offline_hooks.h"

namespace kavrion::shell {
class Builder;
}

namespace kavrion::mini_offline {

// The store's hooks. The store itself is opened by the assistant's set-up, through its hooks.
void install(shell::Builder& builder, OfflineHooks hooks);

}
