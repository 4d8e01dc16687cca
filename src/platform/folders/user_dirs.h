#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::folders {

// The folder that a user-dirs.dirs text names for one of the user's folders (name "DOWNLOAD" for
// the line XDG_DOWNLOAD_DIR="..."), as xdg-user-dirs writes it: a quoted value, "\" escaping the next
// character, either "$HOME" followed by nothing or by "/" and a path below the home folder, or an
// absolute path. Other lines, and values of any other form, are passed over; the last valid line
// counts. A value below "$HOME" needs a home folder.
std::optional<std::filesystem::path> user_dir_entry(
    std::string_view text, std::string_view name, std::optional<std::filesystem::path> const& home);

}
