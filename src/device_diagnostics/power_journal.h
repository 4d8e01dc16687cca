#pragma once

// The power recovery journal: which plan was active before the switch to Balanced, kept in the
// roaming application folder until the restore has put that plan back. A journal that breaks a
// rule is never repaired, replaced or removed here: the power commands fail with its text until it
// is removed by hand.

#include "common/result.h"
#include "platform/files/files.h"
#include "records/stored_records.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::device_diagnostics {

inline constexpr std::string_view power_journal_file_name = "device-power-recovery-v1.json";
inline constexpr std::size_t max_power_journal_bytes = 4096;
inline constexpr std::size_t max_previous_scheme_name_bytes = 1024;

// Touches no file: fails only when the roaming folder cannot be found.
Result<std::filesystem::path> power_journal_path();

// The journal's bytes as a pending journal: its form, then the rules on its values.
Result<records::PowerJournal> power_journal_from_bytes(std::string_view bytes);

// None when there is no journal.
Result<std::optional<records::PowerJournal>> power_journal_read(files::Files& files, std::filesystem::path const& path);

// Creates the journal, never over an existing one: written to a temporary sibling, flushed, then
// linked to the journal's name, so that a crash leaves no partial journal behind.
Result<void> power_journal_write(
    files::Files& files, std::filesystem::path const& path, records::PowerJournal const& journal);

}
