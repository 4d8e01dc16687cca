#pragma once

// What Wallpaper Engine tells: the path of its current wallpaper on standard output, and the
// static preview's name in the wallpaper's "project.json".

#include "common/result.h"

#include <string>
#include <string_view>

namespace kavrion::desktop_preview {

inline constexpr std::size_t largest_engine_answer = 16'384;

// The answer as UTF-16LE (a byte order mark, or zero second and fourth bytes) or UTF-8, byte order
// marks and white space around it and one pair of double quotes dropped; a plain local path.
Result<std::string> parse_wallpaper_engine_answer(std::string_view bytes);

// The project's "preview" as a relative name with backslashes, plain, of a picture's extension.
Result<std::string> parse_project_preview_name(std::string_view bytes);

}
