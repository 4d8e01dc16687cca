#pragma once

#include <string>
#include <string_view>

namespace kavrion::language {

// A script that brings a page of the official site into the theme: the page's stored theme, the
// root element's data-theme and colour scheme, and a storage event so the site's own theme code
// follows as if another tab had changed it. Errors in the page are swallowed.
std::string theme_sync_script(std::string_view theme);

}
