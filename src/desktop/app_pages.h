#pragma once

#include "common/url.h"

#include <string>
#include <string_view>

namespace kavrion {

// The assistant's one page; its query names the window it shows.
inline constexpr std::string_view mini_page_path = "/mini/index.html";

// The navigation rules of the main window and the assistant windows go further: only the pages the
// custom scheme serves. The http(s) form is a real address here (a ".localhost" name reaches
// whatever listens on the loopback), so no window of the application navigates to it.

// The assistant windows may only show the assistant's page.
bool allow_mini_window_navigation(Url const& url);

// The main window's navigation rule: application pages only.
bool allow_main_window_navigation(std::string const& url);

}
