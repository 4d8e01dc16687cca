/*
 * Keeps the per-id registry of workspace views. Registration hands out generations from one
 * counter shared by every id. The lookups copy an entry under the registry lock, so callers decide
 * from a snapshot with no lock held.
 */
#include "embedded_workspaces/embedded_state.h"

#include "native_api/api_state.h"
#include "platform/shell/app.h"

namespace kavrion::embedded_workspaces {

// A copy of the id's entry, looked up under the lock.
std::optional<EmbeddedEntry> embedded_entry(shell::App& app, std::string_view id)
{
    auto const state = app.state<EmbeddedState>();
    if (!state)
        return std::nullopt;
    // A poisoned lock yields nothing here, so every lookup built on this answers as it would for
    // an unknown id.
    auto data = state->data.lock();
    if (!data)
        return std::nullopt;
    auto const& workspaces = (*data)->workspaces;
    auto const found = workspaces.find(std::string(id));
    if (found == workspaces.end())
        return std::nullopt;
    return found->second;
}

std::uint64_t register_embedded_workspace(
    EmbeddedRegistry& data, std::string const& id, std::uint64_t session_generation, bool legacy_host)
{
    // The counter is incremented before use, so the first generation is 1 and 0 never names a
    // registered view.
    ++data.next_generation;
    data.workspaces.insert_or_assign(id,
        EmbeddedEntry { .generation = data.next_generation,
            .session_generation = session_generation,
            .legacy_host = legacy_host,
            .ready = false });
    return data.next_generation;
}

RegisteredGeneration workspace_generation(shell::App& app, std::string_view id)
{
    auto const entry = embedded_entry(app, id);
    if (!entry)
        return {};
    return { true, entry->generation };
}

std::optional<native_transport::EndpointIndex> workspace_host_index(shell::App& app, std::string_view id)
{
    auto const entry = embedded_entry(app, id);
    if (!entry)
        return std::nullopt;
    return entry->legacy_host ? native_transport::EndpointIndex::Legacy : native_transport::EndpointIndex::Primary;
}

bool workspace_session_current(shell::App& app, std::string_view id)
{
    auto const entry = embedded_entry(app, id);
    // A view that is registered but not yet ready never counts as current, whatever the login.
    if (!entry || !entry->ready)
        return false;
    auto const api = app.state<native_api::ApiState>();
    return api && native_api::session_still_current(*api, entry->session_generation);
}

}
