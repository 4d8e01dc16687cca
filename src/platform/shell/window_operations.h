#pragma once

// Window work that answers with its outcome, from any thread: carried out inline on the main thread
// (where the set-up, the event handlers and posted jobs run, and nothing may wait for the loop) and
// posted to it from elsewhere, the caller waiting for the answer.

#include "common/result.h"
#include "common/screen_geometry.h"
#include "platform/shell/menu.h"
#include "platform/shell/runtime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::shell {

Result<void> carry_out_window(Runtime& runtime, std::string_view label, WindowRequest request);
Result<void> destroy_window(Runtime& runtime, std::string_view label);
Result<WindowGeometry> window_geometry(Runtime& runtime, std::string_view label);
Result<void> move_window(Runtime& runtime, std::string_view label, ScreenPoint outer_position);
Result<void> resize_window(Runtime& runtime, std::string_view label, ScreenSize inner_size);
Result<void> style_window(Runtime& runtime, std::string_view label, WindowStyle const& style);
Result<WindowStyleFlags> window_style_flags(Runtime& runtime, std::string_view label);
Result<void> follow_window_placement(Runtime& runtime, std::string_view label);
Result<void> sync_with_window_system(Runtime& runtime);
// None when no window of the application holds the focus, or the loop is gone.
std::optional<std::string> foreground_window(Runtime& runtime);
Result<MenuId> create_menu(Runtime& runtime, std::vector<MenuItem> items);
Result<void> popup_menu(Runtime& runtime, MenuId menu, std::string_view label);

}
