#pragma once

#include "platform/files/files.h"

#include <webkit2/webkit2.h>

namespace kavrion::shell {

// Every download of the context's views is saved in the user's Downloads folder through a private
// folder of its own, under a name that replaces nothing there, or fails leaving nothing behind.
// The engine's own way would replace nothing either, but it deletes the file it found in its way.
// The files outlive the context.
void save_downloads_of(files::Files& files, WebKitWebContext* context);

}
