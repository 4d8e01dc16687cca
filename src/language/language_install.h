#pragma once

#include "language/language_hooks.h"

namespace kavrion::shell {
class Builder;
}

namespace kavrion::language {

// The hooks through which the theme and language commands reach the open workspace views.
void install(shell::Builder& builder, LanguageHooks hooks);

}
