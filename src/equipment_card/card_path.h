#pragma once

#include "common/result.h"
#include "platform/files/files.h"

#include <filesystem>

namespace kavrion::equipment_card {

// A place the card may be saved to: an absolute path whose final component ends in ".png" (in any
// ASCII case), where nothing but a regular file, or nothing, is. The path itself is looked at,
// never what a link there names; metadata that cannot be read lets the path through (usually
// nothing is there yet).
Result<void> equipment_card_check_path(files::Files& files, std::filesystem::path const& path);

// The dialog's answer as the user meant it: a final component without any "." gets ".png", as the
// other platform's dialog gives it.
std::filesystem::path with_default_extension(std::filesystem::path path);

// The path fits the dialog's buffer, its terminator included, counted in UTF-16 units.
bool fits_dialog_buffer(std::filesystem::path const& path);

}
