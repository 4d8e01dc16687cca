#pragma once

#include <string>
#include <string_view>

namespace kavrion::language {

// A script that switches the official site's pages to the locale: run in a workspace view, it
// stores the locale under the site's storage key and cookie, sets the root element's lang and tells
// the page with a "kavrion-languagechange" and a storage event, in the window and, recursively, in
// the first 16 frames of every window. Only documents on https at one of the official hosts, with no
// port, user name or password, are touched; errors are swallowed frame by frame. A locale that is
// not one of the interface locales becomes the fallback locale.
std::string build_locale_sync_script(std::string_view locale);

}
