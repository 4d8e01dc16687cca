#pragma once

#include "platform/files/files.h"
#include "platform/shell/gtk/gobject_ptr.h"

#include <filesystem>
#include <map>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

// One WebKit context per data folder of the child views, kept for the rest of the run: a view
// opened again on its folder gets the same one at once. None of them serves the application's
// origin; their downloads are saved as save_downloads_of says.
class ChildViewContexts {
public:
    explicit ChildViewContexts(files::Files& files);

    WebKitWebContext* for_folder(std::filesystem::path const& folder);
    // Lets go of every context: the engine ends their processes once nothing else holds them.
    void release_all() { m_contexts.clear(); }

private:
    files::Files& m_files;
    std::map<std::filesystem::path, GObjectPtr<WebKitWebContext>> m_contexts;
};

}
