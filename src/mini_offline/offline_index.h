#pragma once

#include "common/result.h"
#include "mini_offline/offline_state.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kavrion::mini_offline {

// The largest index that is read.
inline constexpr std::size_t index_limit_bytes = 4'194'304;

struct LoadedIndex {
    std::vector<OfflineEntry> entries;
    bool trusted = true; // false when an index existed but could not be used
};

// Reads the index in root. No index gives an empty, trusted store. An index that is not a file of
// at most index_limit_bytes holding JSON with "schemaVersion" 1 and an "entries" array is put aside
// under a name stamped with now_ms, and the store starts empty and untrusted; so does one whose
// metadata cannot be read, which is left where it is.
LoadedIndex load_offline_index(files::Files& files, std::filesystem::path const& root, std::uint64_t now_ms);

// The index text: compact, keys in byte order, {"entries":[...],"schemaVersion":1}.
std::string offline_index_text(std::vector<OfflineEntry> const& entries);

// Writes the index of entries into folder, creating the folder first.
Result<void> write_offline_index(
    files::Files& files, std::filesystem::path const& folder, std::vector<OfflineEntry> const& entries);

// Writes the store's index; the caller holds the lock and passes the locked entries.
Result<void> save_offline_index(Offline const& offline, std::vector<OfflineEntry> const& entries);

}
