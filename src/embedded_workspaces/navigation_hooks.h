#pragma once

// The hooks and listeners of a workspace view: they keep it on the pages its workspace may show and
// tell the main page what its pages do. Each runs on the main thread with the view's context, and
// acts only while the view is current: its generation still registered and its login still the one
// it was opened under.

#include "platform/shell/child_views.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

struct WorkspaceHookContext {
    shell::App* app = nullptr;
    std::string id;
    std::uint64_t generation = 0;
};

// "workspace-" and the id; empty for an id that names no view.
std::string workspace_view_label(std::string_view id);

bool workspace_view_current(WorkspaceHookContext const& context);

// The hooks a workspace view is created with.
shell::ChildViewHooks workspace_view_hooks(WorkspaceHookContext const& context);

bool on_workspace_request(WorkspaceHookContext const& context, std::string const& url);
bool on_workspace_navigation(WorkspaceHookContext const& context, std::string const& url);
// A response saved as a file: judged as a move to its page would be, and never reported as a page.
bool on_workspace_download(WorkspaceHookContext const& context, std::string const& url);
void on_workspace_new_window(WorkspaceHookContext const& context, std::string const& url);
void on_workspace_title_changed(WorkspaceHookContext const& context, std::string const& title);
void on_workspace_page_load(WorkspaceHookContext const& context, std::string const& url, shell::PageLoad load);
void on_workspace_source_changed(WorkspaceHookContext const& context, std::string const& url);
bool on_workspace_accelerator_key(WorkspaceHookContext const& context, shell::KeyPress const& key);

// Follows the view's top-level loads: a load's end is reported only when no newer load has started.
// Failures to watch are ignored.
void track_workspace_navigation(WorkspaceHookContext const& context);

}
