#pragma once

#include "mini_offline/offline_state.h"

namespace kavrion::mini_offline {

// The start-up repair, on the blocking pool before the save worker starts: puts back a copy's
// previous folder where a commit was interrupted, drops the entries whose copies are not intact
// (writing the index when it dropped any), deletes the temporary indexes that stopped writes left
// (stale_temporaries.h) and, when the index was trusted, the copy folders that no entry and no
// running download names. Every failure inside is passed over.
void reconcile_offline_folders(Offline& offline);

}
