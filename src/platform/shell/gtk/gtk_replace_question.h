#pragma once

#include "platform/save_dialog/save_dialog.h"

#include <filesystem>
#include <gtk/gtk.h>

namespace kavrion::shell {

// The question GTK's file chooser asks before a typed name replaces a file, asked about `path`:
// modal to the owner, in GTK's own words and the user's language, answered through its response
// signal without a nested main loop. A question that goes unanswered (its owner went) keeps the file.
void ask_to_replace(GtkWindow* owner, std::filesystem::path const& path, save_dialog::ReplaceDone done);

}
