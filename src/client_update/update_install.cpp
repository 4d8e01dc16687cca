/*
 * Registers a fresh update state, starting from its default snapshot, with the shell builder,
 * together with the given environment.
 */
#include "client_update/update_install.h"

#include "client_update/update_state.h"
#include "platform/shell/app.h"

namespace kavrion::client_update {

void install(shell::Builder& builder, std::shared_ptr<UpdateEnvironment> environment)
{
    builder.manage(std::make_shared<UpdateState>(default_update_state())).manage(std::move(environment));
}

}
