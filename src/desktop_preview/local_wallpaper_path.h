#pragma once

#include <string_view>

namespace kavrion::desktop_preview {

// A plain drive-letter path ("C:\Wallpapers\a.jpg"), by its text alone: a letter, ":\", then
// backslash-separated names that are not empty, ".", "..", end in no space or ".", hold no control
// character nor any of " * / : < > ? |, and are no device name (CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM0-9, LPT0-9, with or without an extension). "C:\" alone is no path of a file.
bool is_plain_local_path(std::string_view path);

}
