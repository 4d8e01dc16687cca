#pragma once

#include "client_update/update_environment.h"

#include <memory>

namespace kavrion::shell {
class Builder;
}

namespace kavrion::client_update {

// The update state, starting with no check made, and what the update commands work with.
void install(shell::Builder& builder, std::shared_ptr<UpdateEnvironment> environment);

}
