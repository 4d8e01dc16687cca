/*
 * Checks a MiniSettings value in a fixed order: a known ball size, a finite opacity within range,
 * then a hotkey that is non-empty, short enough, contains a plus sign, parses, and is not the
 * quick-open shortcut. The first failed check's text is answered.
 */
#include "mini/settings_rules.h"

#include "desktop/quick_open.h"
#include "platform/hotkeys/hotkey_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kavrion::mini {

namespace {

    constexpr std::array<std::string_view, 3> ball_sizes { "small", "medium", "large" };

}

bool is_workbench_search_hotkey(hotkeys::Shortcut const& shortcut) { return shortcut == quick_open_shortcut; }

Result<void> validate_mini_settings(records::mini::MiniSettings const& settings)
{
    if (std::ranges::find(ball_sizes, settings.ball_size) == ball_sizes.end())
        return Error(ball_size_invalid_text);
    if (!std::isfinite(settings.opacity) || settings.opacity < min_opacity || settings.opacity > max_opacity)
        return Error(opacity_invalid_text);
    auto const& hotkey = settings.hotkey;
    // "F9" has no '+', so it is refused here before parse_hotkey is called.
    if (hotkey.empty() || hotkey.size() > max_hotkey_bytes || hotkey.find('+') == std::string::npos)
        return Error(hotkey_invalid_text);
    auto const shortcut = hotkeys::parse_hotkey(hotkey);
    if (!shortcut)
        return Error(hotkey_invalid_text);
    if (is_workbench_search_hotkey(*shortcut))
        return Error(workbench_search_hotkey_text);
    return {};
}

}
