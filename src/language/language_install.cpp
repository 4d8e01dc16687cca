/*
 * Stores the theme and language hooks as a shared object managed by the shell builder.
 */
#include "language/language_install.h"

#include "platform/shell/app.h"

#include <memory>

namespace kavrion::language {

void install(shell::Builder& builder, LanguageHooks hooks)
{
    builder.manage(std::make_shared<LanguageHooks>(std::move(hooks)));
}

}
