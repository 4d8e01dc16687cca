#pragma once

#include "platform/files/files.h"
#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/scheme.h"
#include "tasks/worker_pool.h"

#include <filesystem>
#include <map>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

class Runtime;

// A new context whose cookies, storage and cache live under folder, its folders made through
// `files`. Two contexts on one folder clash, so each caller keeps the one it made for the rest of
// the run. A test-network build's contexts reach the service's hosts through the test service's
// proxy when it is named.
GObjectPtr<WebKitWebContext> context_for_data_folder(files::Files& files, std::filesystem::path const& folder);

// One WebKit context per web-view data folder, each serving the application's origin.
class WebContexts {
public:
    WebContexts(Runtime& runtime, SchemeHandler serve, files::Files& files);

    WebKitWebContext* for_folder(std::filesystem::path const& folder);
    // Lets go of every context: the engine ends their processes once nothing else holds them.
    void release_all() { m_contexts.clear(); }

private:
    static void on_request(WebKitURISchemeRequest* request, gpointer self);
    void serve(WebKitURISchemeRequest* request);

    Runtime& m_runtime;
    SchemeHandler m_serve;
    files::Files& m_files;
    tasks::WorkerPool m_servers; // large assets are decompressed off the main thread
    std::map<std::filesystem::path, GObjectPtr<WebKitWebContext>> m_contexts;
};

}
