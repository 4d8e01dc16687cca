#pragma once

#include "platform/save_dialog/save_dialog.h"

#include <memory>

namespace kavrion::shell {

// GTK's native file chooser in save mode, modal to the window of the request's label and shown
// without a nested main loop: its answer comes from its response signal. Its replace question is
// the chooser's own, asked in the same way.
std::unique_ptr<save_dialog::SaveDialog> make_gtk_save_dialog();

}
