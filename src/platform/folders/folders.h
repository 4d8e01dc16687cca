#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::folders {

// $HOME when it is set to an absolute path, else the home the password database names; empty
// when neither gives one.
std::optional<std::filesystem::path> home_folder();

// The user's local and roaming application-data folders: $LOCALAPPDATA and $APPDATA when they are
// set to absolute paths, else the XDG data and config homes (below $HOME, or below the home the
// password database names when $HOME is not set). Empty when no home can be found: the program then
// has no folder of its own, and never falls back to a folder other users share.
std::optional<std::filesystem::path> local_app_data();
std::optional<std::filesystem::path> roaming_app_data();

// The application's own folders under them, named after its identifier.
std::optional<std::filesystem::path> local_app_folder(std::string_view identifier);
std::optional<std::filesystem::path> roaming_app_folder(std::string_view identifier);

// Where the desktop looks for entries to start with the user's session: "autostart" in the XDG
// config home. Empty when no home can be found.
std::optional<std::filesystem::path> autostart_folder();

// The user's Downloads folder: the XDG_DOWNLOAD_DIR entry of user-dirs.dirs in the XDG config home,
// else $XDG_DOWNLOAD_DIR when it is absolute, else "Downloads" in the home folder. Empty when none
// of them can be found. The folder need not exist. user-dirs.dirs may be a link to its file.
std::optional<std::filesystem::path> downloads_folder();

// The user's Pictures folder, found as the Downloads folder is, when it exists (a link to a folder
// counts); else the home folder. Empty when no home can be found.
std::optional<std::filesystem::path> pictures_folder();

}
