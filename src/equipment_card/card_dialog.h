#pragma once

#include "common/result.h"
#include "platform/files/files.h"
#include "platform/save_dialog/save_dialog.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kavrion::shell {
class Runtime;
}

namespace kavrion::equipment_card {

// Asks where to save the card, from the blocking pool: the dialog is shown on the main thread,
// modal to the owner window, starting in the user's Pictures folder, and waited for as long as the
// user takes. A file at the path is replaced only when the user confirmed that very path. The
// chosen path, none when the user cancelled, or the text the save fails with.
Result<std::optional<std::filesystem::path>> equipment_card_pick_path(
    shell::Runtime& runtime, save_dialog::SaveDialog& dialog, files::Files& files, std::string const& owner_window);

}
