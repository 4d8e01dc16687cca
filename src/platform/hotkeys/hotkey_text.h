#pragma once

#include "platform/hotkeys/global_shortcuts.h"

#include <optional>
#include <string_view>

namespace kavrion::hotkeys {

// A hotkey text: modifier names, then one key name, joined by "+" ("Alt+Z", "ctrl + shift + F9").
// A text without "+" is a bare key name taken exactly as it stands (" F9" is not one). Otherwise
// every part is trimmed and read without regard to case; a repeated modifier is harmless, and
// nothing may follow the key. Win and Meta name nothing. Empty when the text is not a shortcut.
std::optional<Shortcut> parse_hotkey(std::string_view text);

// A key name of hotkey texts, without regard to case ("ArrowLeft", "left", "Numpad0", "`").
std::optional<Key> key_from_name(std::string_view name);

}
