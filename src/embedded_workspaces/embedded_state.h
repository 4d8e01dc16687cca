#pragma once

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

// Registered empty at set-up outside smoke-test mode. Its lock is held only for a lookup or an
// insertion, never with the data lock of ClientState nor the session record lock.
struct EmbeddedState {
    Guarded<EmbeddedRegistry> data;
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
