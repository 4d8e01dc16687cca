#pragma once

// What the desktop named as its pointer theme before the program's first theme: remembered in the
// program's theme folder, carried to each new one, and put back when the program's pointers go.

#include "platform/pointer_theme/pointer_theme.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::pointer_theme {

// The program's themes are named by this prefix and the hash of their content in lower-case
// hexadecimal digits (Fnv1a::hex); every other name is a theme of the user's, and so is a theme of
// such a name whose folder the program did not make (is_our_theme_folder).
inline constexpr std::string_view our_theme_prefix = "kavrion-";
inline constexpr std::size_t our_theme_digits = 16;
inline constexpr std::string_view earlier_theme_file = "earlier-theme.json";

struct EarlierTheme {
    // The display's theme resource line as it held it, put back byte for byte: none when no display
    // was asked, an empty value when it had none.
    std::optional<std::optional<std::string>> resource;
    // The desktop setting: none when there was no setting to ask.
    std::optional<ThemeSettingValue> setting;
    bool operator==(EarlierTheme const&) const = default;
};

bool is_our_theme(std::string_view name);

// The theme the program's pointers fall back on: the resource's, else the setting's; none when
// neither names a theme. An earlier theme is recorded only when it was not the program's, whatever
// its name.
std::optional<std::string> inherited_theme(EarlierTheme const& earlier);

std::string earlier_theme_text(EarlierTheme const& earlier);

// None when the text is not such a record: a damaged record puts nothing back. Records that keep the
// resource's value alone (as earlier versions wrote them) are read with the line xrdb writes for it.
std::optional<EarlierTheme> parse_earlier_theme(std::string_view text);

}
