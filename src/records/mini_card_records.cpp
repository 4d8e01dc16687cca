/*
 * Reads and writes the lineup card's saved file as pretty JSON and its page snapshot as compact
 * JSON, through the generic record I/O.
 */
#include "records/mini_card_records.h"

#include "records/record_io.h"

namespace kavrion::records::mini_card {

Result<SavedCard> saved_card_from_text(std::string_view text) { return read_record_text<SavedCard>(text); }

std::string write_saved_card_json(SavedCard const& card) { return write_record_pretty(card); }

std::string serialize_card_snapshot(CardSnapshot const& snapshot) { return write_record_compact(snapshot); }

}
