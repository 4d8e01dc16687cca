#pragma once

// The desktop's pointers taken up again from the pointer values: each role's file read and its
// pictures handed to the pointer theme.

#include "cursor_skins/scheme_apply.h"
#include "images/png_decoder.h"
#include "platform/files/files.h"
#include "platform/pointer_theme/pointer_theme.h"
#include "platform/registry/registry.h"

namespace kavrion::cursor_skins {

// What a pointer picture may be: 256 pixels a side.
extern images::DecodeLimits const pointer_decode_limits;

// Every role value the desktop has a pointer for that names a readable pointer file (".cur" or
// ".ani" holding PNG pictures, read through `files`) gives that role's pictures; any other value
// leaves the role to the theme the desktop had.
pointer_theme::Selection cursor_pointer_reload(files::Files& files, registry::Registry& registry,
    pointer_theme::PointerTheme& theme, images::DecodeLimits const& limits);

// The reload the scheme functions are given: without a theme the desktop is not refreshed.
PointerReload cursor_reload_with(files::Files& files, registry::Registry& registry, pointer_theme::PointerTheme* theme);

}
