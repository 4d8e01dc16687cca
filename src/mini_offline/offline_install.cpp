/*
 * Registers the given hooks with the builder as shared managed state, taking ownership of them.
 */
#include "mini_offline/offline_install.h"

#include "platform/shell/app.h"

namespace kavrion::mini_offline {

void install(shell::Builder& builder, OfflineHooks hooks)
{
    builder.manage(std::make_shared<OfflineHooks>(std::move(hooks)));
}

}
