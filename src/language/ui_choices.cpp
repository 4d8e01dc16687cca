/*
 * Checks a theme or locale by exact lookup in the header's fixed lists; a listed locale comes back
 * as an owned copy, and any other gives the unsupported-locale error.
 */
#include "language/ui_choices.h"

#include <algorithm>

namespace kavrion::language {

bool is_ui_theme(std::string_view theme) { return std::ranges::find(ui_themes, theme) != ui_themes.end(); }

Result<std::string> validate_ui_locale(std::string_view locale)
{
    if (std::ranges::find(ui_locales, locale) == ui_locales.end())
        return Error(unsupported_locale_text);
    return std::string(locale);
}

}
