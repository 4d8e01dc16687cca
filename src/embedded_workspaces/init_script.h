#pragma once

#include <string>
#include <string_view>

namespace kavrion::embedded_workspaces {

// The script every top-level document of a workspace view runs first, pieces joined by line feeds:
// the read-only globals of the client's version and of the workspace id, the theme, the locale, and
// the page adapter (the packed "/workspace/remote-shell.js"). The workspace id and theme are written as JSON
// strings; a locale the pages do not offer falls back as the locale script's own rule says.
std::string build_workspace_init_script(std::string_view id, std::string_view theme, std::string_view language);

}
