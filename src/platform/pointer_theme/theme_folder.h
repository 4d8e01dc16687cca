#pragma once

// The program's pointer themes on disk: "kavrion-" and 16 hexadecimal digits of their content in
// the user's ~/.icons (where libXcursor looks), each with its pointers, an index.theme that
// inherits the desktop's earlier theme, and the record of that earlier theme. An ~/.icons that is a
// link leads to the user's own folder of themes: they are written and removed there, and nothing
// inside it is reached through a link.

#include "platform/files/files.h"
#include "platform/pointer_theme/earlier_theme.h"
#include "platform/pointer_theme/pointer_theme.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::pointer_theme {

// Whether the theme of that name is one the program made: its name is one of the program's, and at
// that exact name in icons stands a folder of this user's, not a link. A name alone tells nothing: a
// user may give a theme of their own any name, or link one there.
bool is_our_theme_folder(files::Files& files, std::filesystem::path const& icons, std::string_view theme);

// The theme's name once it is whole in its folder (made in a staging folder, flushed and renamed;
// an identical one of the program's already there is reused), or none when a step failed or
// something else stands at the name. Roles without an X name or without images are left out. The
// staging folders of applies stopped midway go first.
std::optional<std::string> write_theme_folder(files::Files& files, std::filesystem::path const& icons,
    std::vector<RoleImages> const& roles, EarlierTheme const& earlier);

// The earlier theme recorded in a theme folder of the program's; none when there is no such
// folder, or its record is missing or damaged.
std::optional<EarlierTheme> read_earlier_theme(
    files::Files& files, std::filesystem::path const& icons, std::string_view theme);

// Removes every theme folder of the program but `keep`, and the staging folders of applies stopped
// midway: folders of this user's at the program's names only, never a link inside ~/.icons nor
// anything through one.
void remove_our_themes(files::Files& files, std::filesystem::path const& icons, std::optional<std::string> const& keep);

}
