/*
 * Builds the starting snapshot, turns snapshots into compact JSON through the record form declared
 * in the header, and hands out a copy of the current snapshot under the guard.
 */
#include "client_update/update_state.h"

#include "records/record_io.h"
#include "site/app_identity.h"

namespace kavrion::client_update {

UpdateSnapshot default_update_state()
{
    // The snapshot starts idle at revision 0, with the running build's version text.
    return { .stage = std::string(stage::idle), .current_version = std::string(site::version_text) };
}

std::string update_snapshot_to_json(UpdateSnapshot const& snapshot) { return records::write_record_compact(snapshot); }

Result<UpdateSnapshot> update_state_snapshot(UpdateState& state)
{
    auto data = state.data.lock();
    if (!data)
        return Error(state_unavailable_text);
    return (*data)->snapshot;
}

}
