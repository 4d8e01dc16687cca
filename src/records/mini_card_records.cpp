#include "records/mini_card_records.h"

#include "records/record_io.h"

namespace kavrion::records::mini_card {

Result<SavedCard> saved_card_from_text(std::string_view text) { return read_record_text<SavedCard>(text); }

}
