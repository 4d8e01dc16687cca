#pragma once

// The embedded workspaces' two records, each behind a plain lock of its own:
// - the registry: the view generation each workspace id has, the login it was opened under, its
//   host and whether it is ready. The view callbacks check it to know whether they still count.
// - the views: each open view as the pages see it (address, title, visible), the active one and
//   whether the main window is hidden.
// Their lifetimes are deliberately out of step: an opening registers the id before it records the
// view, and a teardown removes the registry entry first, so the view's callbacks go stale at once.
// Each lock is held only for a lookup or a change, and no two of the view lock, the registry lock,
// ClientState's lock and the session record lock are ever held together. The workspace commands and
// the theme and language commands run one at a time under ClientState's command lock: a step that
// stores the theme and then marks or lists the views needs no single lock over both.

#include "common/guarded.h"
#include "native_transport/endpoints.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

// The view now registered for one workspace id. Callbacks of a view carry its id and generation and
// act only while the registry still names that generation and its login is still current.
struct EmbeddedEntry {
    std::uint64_t generation = 0;
    std::uint64_t session_generation = 0; // of the login the opening checked
    bool legacy_host = false; // opened on the legacy official host rather than the primary one
    bool ready = false; // its cookies are set and the login was still current right after
};

struct EmbeddedRegistry {
    std::uint64_t next_generation = 0; // the last one handed out; one counter for every id
    std::map<std::string, EmbeddedEntry> workspaces; // keys compare byte by byte
};

// One workspace view open in the main window.
struct WorkspaceView {
    std::string url;
    std::optional<std::string> title;
    bool visible = false;
};

struct WorkspaceViews {
    std::optional<std::string> active_workspace;
    std::map<std::string, WorkspaceView> workspaces; // keys compare byte by byte
    // Beside the visible marks, so that a show and a hiding of the main window always see each other.
    bool main_window_hidden = false;
};

// Registered empty at set-up outside smoke-test mode; without it there are no workspaces.
struct EmbeddedState {
    Guarded<EmbeddedRegistry> data;
    Guarded<WorkspaceViews> views;
};

// The caller holds the data lock. Replaces the id's entry as a whole (ready false) under the next
// generation, which it returns: the first of a run is 1.
std::uint64_t register_embedded_workspace(
    EmbeddedRegistry& data, std::string const& id, std::uint64_t session_generation, bool legacy_host);

struct RegisteredGeneration {
    bool registered = false;
    std::uint64_t generation = 0;
    bool operator==(RegisteredGeneration const&) const = default;
};

// Once the registry's lock is poisoned, or where there is no registry, these answer none,
// (false, 0), none and false.
std::optional<EmbeddedEntry> embedded_entry(shell::App& app, std::string_view id);
RegisteredGeneration workspace_generation(shell::App& app, std::string_view id);
std::optional<native_transport::EndpointIndex> workspace_host_index(shell::App& app, std::string_view id);
// Registered, ready, and the login it was opened under is still current. The login is asked after
// the registry's lock is released.
bool workspace_session_current(shell::App& app, std::string_view id);

}
