/*
 * Hooks the card window's event handler into the application builder.
 */
#include "mini_card/card_install.h"

#include "mini_card/card_window.h"
#include "platform/shell/app.h"

namespace kavrion::mini_card {

void install(shell::Builder& builder) { builder.on_window_event(on_card_window_event); }

}
