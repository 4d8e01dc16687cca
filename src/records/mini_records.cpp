/*
 * Reads and writes the assistant's settings file as pretty JSON and its page state as compact
 * JSON, and gives the default settings from the member initialisers.
 */
#include "records/mini_records.h"

#include "records/record_io.h"

namespace kavrion::records::mini {

MiniSettings default_mini_settings() { return MiniSettings {}; }

Result<SavedData> saved_data_from_text(std::string_view text) { return read_record_text<SavedData>(text); }

std::string write_mini_settings_json(SavedData const& data) { return write_record_pretty(data); }

std::string serialize_mini_state(MiniState const& state) { return write_record_compact(state); }

}
