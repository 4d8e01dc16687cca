#pragma once

#include "platform/files/files.h"
#include "platform/pointer_theme/pointer_theme.h"

#include <memory>

namespace kavrion::pointer_theme {

// The theme under ~/.icons, written through `files`, selected on $DISPLAY and, when given, through
// the desktop's setting. None without a home folder.
std::shared_ptr<PointerTheme> make_linux_pointer_theme(
    std::shared_ptr<CursorThemeSetting> setting, files::Files& files);

}
