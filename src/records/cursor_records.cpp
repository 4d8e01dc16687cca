/*
 * Writes the pointer commands' status reply as compact JSON.
 */
#include "records/cursor_records.h"

#include "records/record_io.h"

namespace kavrion::records::cursor_skins {

std::string cursor_status_to_json(CursorSkinStatus const& status) { return write_record_compact(status); }

}
